/*
 * Keeps started coroutines in start order and gives each waiting one a single step per ResumeAll.
 * Start takes the frame out of the Task and runs its first step, Step resumes it, and Finish
 * destroys it. The shared state outlives the frame, so a handle can still ask about a task that
 * has ended.
 */
#include "engine/tasks/TaskScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/tasks/TaskState.h"

namespace engine {

TaskScheduler::~TaskScheduler() {
  Clear();
}

TaskHandle TaskScheduler::Start(Component* owner, Task task) {
  if (!task.valid() || !owner || !owner->isActiveAndEnabled()) return {};
  auto state = std::allocate_shared<TaskState>(detail::BlockAllocator<TaskState>());
  state->handle = task.release();
  state->owner = owner;
  state->startFrame = frame_;
  // Listed before the first step, so that StopAll and RunningCount called from inside that step
  // already find the task.
  tasks_.push_back(state);
  Step(*state);
  return TaskHandle(state);
}

void TaskScheduler::Step(TaskState& s) {
  // While this is set, Stop only leaves a request: destroying a coroutine that is still executing
  // is undefined behaviour.
  s.resuming = true;
  s.handle.resume();
  s.resuming = false;
  if (s.stopRequested || s.handle.done()) Finish(s);
}

void TaskScheduler::Stop(const TaskHandle& handle) {
  if (!handle.state_ || !handle.state_->running) return;
  TaskState& s = *handle.state_;
  if (s.resuming)
    s.stopRequested = true;
  else
    Finish(s);
}

void TaskScheduler::StopAll(Component* owner) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    // The copy keeps the state alive even if ending a task runs code that grows tasks_.
    auto s = tasks_[i];
    if (s->owner == owner && s->running) Stop(TaskHandle(s));
  }
}

void TaskScheduler::ResumeAll() {
  // Tasks started during this pass, or earlier in this frame, wait for the
  // next frame; each waiting task gets exactly one step.
  size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    auto s = tasks_[i];
    // A task started in frame 7 is skipped by that frame's pass and gets its second step after
    // NewFrame makes frame_ 8.
    if (!s->running || s->resuming || s->startFrame == frame_) continue;
    Step(*s);
  }
  // Ended tasks leave the list only after the loop, so indexes stay put while tasks stop each
  // other.
  std::erase_if(tasks_, [](const std::shared_ptr<TaskState>& s) { return !s->running; });
}

size_t TaskScheduler::RunningCount() const {
  return size_t(std::count_if(tasks_.begin(), tasks_.end(), [](auto& s) { return s->running; }));
}

size_t TaskScheduler::RunningCount(const Component* owner) const {
  return size_t(std::count_if(tasks_.begin(), tasks_.end(),
                              [owner](auto& s) { return s->running && s->owner == owner; }));
}

void TaskScheduler::Clear() {
  for (auto& s : tasks_)
    if (s->running && !s->resuming) Finish(*s);
  tasks_.clear();
}

void TaskScheduler::Finish(TaskState& s) {
  // Cleared before destroy(), which runs the destructors of the coroutine's locals; a Stop from
  // one of them then returns at once.
  s.running = false;
  s.stopRequested = false;
  if (s.handle) s.handle.destroy();
  s.handle = nullptr;
}

}  // namespace engine
