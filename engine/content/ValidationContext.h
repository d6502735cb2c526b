#pragma once
#include <functional>
#include <string>

namespace engine {

class World;

// What a post-load check of one component may use: the world it was loaded
// into and a way to report a faulty field (named like "onClick[0].method").
class ValidationContext {
 public:
  using ErrorSink = std::function<void(const std::string& field, const std::string& message)>;
  ValidationContext(World& world, ErrorSink sink) : world_(world), sink_(std::move(sink)) {}

  World& world() const { return world_; }
  void Error(const std::string& field, const std::string& message) const { sink_(field, message); }

 private:
  World& world_;
  ErrorSink sink_;
};

}  // namespace engine
