#include "engine/tasks/Task.h"

#include "engine/core/Log.h"
#include "engine/tasks/TaskState.h"

namespace engine {

void Task::promise_type::unhandled_exception() {
  // The game's failures are silent: the task ends, the frame goes on.
  Log::Error("a task ended with an exception");
}

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

bool TaskHandle::IsRunning() const {
  return state_ && state_->running;
}

Component* TaskHandle::owner() const {
  return state_ ? state_->owner : nullptr;
}

}  // namespace engine
