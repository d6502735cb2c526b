#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The host application's services. The game sends commands to one of three
// families and gets a text answer at once; the host answers later through
// callbacks addressed to a named scene object, delivered between frames.
class HostBridge {
 public:
  static constexpr const char* kAds = "_invokeAds";
  static constexpr const char* kDouyin = "_invokeDouyin";
  static constexpr const char* kNative = "_invokeNative";

  // One message of the host for the components of the object named target.
  struct Callback {
    std::string target;
    std::string method;
    std::string message;
    bool operator==(const Callback&) const = default;
  };

  virtual ~HostBridge() = default;

  virtual std::string Invoke(const std::string& family, int type, const std::string& message) = 0;

  // Queues a callback; safe from any thread, since a host may answer from
  // its own.
  void Post(Callback callback);
  // Every callback posted so far, oldest first; the queue is left empty.
  std::vector<Callback> TakePending();
  size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Callback> pending_;
};

}  // namespace engine
