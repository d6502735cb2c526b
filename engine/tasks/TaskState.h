#pragma once
#include <cstdint>

#include "engine/tasks/Coroutine.h"
#include "engine/tasks/Task.h"

namespace engine {

// Book-keeping of one started task, shared by the scheduler and its handles.
struct TaskState {
  coro::coroutine_handle<Task::promise_type> handle;
  Component* owner = nullptr;
  int64_t startFrame = 0;
  bool running = true;
  bool resuming = false;       // inside one of its steps
  bool stopRequested = false;  // stopped during its own step
};

}  // namespace engine
