/*
 * Sends commands to the host and returns its answer at once, and holds later callbacks in a
 * mutex-guarded queue until they are taken as one batch.
 */
#include "engine/platform/HostBridge.h"

#include <utility>

#include "engine/platform/HostLog.h"

namespace engine {

std::string HostBridge::Invoke(const std::string& family, int type, const std::string& message) {
  std::string answer = Answer(family, type, message);
  if (log_) log_->Command(frame_, family, type, message, answer);
  return answer;
}

void HostBridge::BeginFrame(int64_t frame, double seconds) {
  frame_ = frame;
  Advance(seconds);
}

void HostBridge::Post(Callback callback) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(callback));
}

std::vector<HostBridge::Callback> HostBridge::TakePending() {
  std::lock_guard lock(mutex_);
  // The lock ends with this return, so a handler run from the batch can Post again without
  // deadlock.
  return std::exchange(pending_, {});
}

size_t HostBridge::PendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace engine
