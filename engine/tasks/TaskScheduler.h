#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {

struct TaskState;

// Runs the tasks of one world, in start order.
class TaskScheduler {
 public:
  TaskScheduler() = default;
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Runs the first step at once. Refused (empty handle, task dropped) when
  // the owner is inactive or disabled.
  TaskHandle Start(Component* owner, Task task);
  // Ends the task at once; a task stopping itself ends when its step returns.
  void Stop(const TaskHandle& handle);
  void StopAll(Component* owner);
  // One step for every task that waited for the next frame.
  void ResumeAll();
  // Marks the start of a frame: tasks started from now on wait for the next.
  void NewFrame() { ++frame_; }
  size_t RunningCount() const;
  size_t RunningCount(const Component* owner) const;
  void Clear();

 private:
  void Step(TaskState& s);
  void Finish(TaskState& s);
  std::vector<std::shared_ptr<TaskState>> tasks_;
  int64_t frame_ = 0;
};

}  // namespace engine
