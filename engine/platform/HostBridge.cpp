#include "engine/platform/HostBridge.h"

#include <utility>

namespace engine {

void HostBridge::Post(Callback callback) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(callback));
}

std::vector<HostBridge::Callback> HostBridge::TakePending() {
  std::lock_guard lock(mutex_);
  return std::exchange(pending_, {});
}

size_t HostBridge::PendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace engine
