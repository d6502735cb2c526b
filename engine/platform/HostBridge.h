#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class HostLog;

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

  // Sends one command and returns the host's answer; written to the log
  // when one is attached.
  std::string Invoke(const std::string& family, int type, const std::string& message);

  // Called once per frame before the callbacks are delivered: a host with a
  // clock of its own moves it by the frame's unscaled time.
  void BeginFrame(int64_t frame, double seconds);

  // Queues a callback; safe from any thread, since a host may answer from
  // its own.
  void Post(Callback callback);
  // Every callback posted so far, oldest first; the queue is left empty.
  std::vector<Callback> TakePending();
  size_t PendingCount() const;

  // Commands and delivered callbacks go to this log (not owned; may be null).
  void SetLog(HostLog* log) { log_ = log; }
  HostLog* log() const { return log_; }
  // The frame now running (0 before the first).
  int64_t frame() const { return frame_; }

 protected:
  virtual std::string Answer(const std::string& family, int type, const std::string& message) = 0;
  virtual void Advance(double seconds) { (void)seconds; }

 private:
  mutable std::mutex mutex_;
  std::vector<Callback> pending_;
  HostLog* log_ = nullptr;
  int64_t frame_ = 0;
};

}  // namespace engine
