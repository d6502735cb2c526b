#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"

// Named tasks a component runs, shared by the hub and the fighters: starting
// a name stops the task that ran under it. A registration whose task was not
// run has an empty handle.
class TaskTable {
 public:
  std::unordered_map<std::string, engine::TaskHandle> tasks;

  TaskTable() = default;
  // A copy made by Instantiate runs none of the original's tasks.
  TaskTable(const TaskTable&) {}
  TaskTable& operator=(const TaskTable&) = delete;

  void Start(engine::Component& owner, const std::string& name, engine::Task task, bool run);
  void Stop(engine::Component& owner, const std::string& name);
  bool contains(const std::string& name) const { return tasks.contains(name); }
  size_t size() const { return tasks.size(); }
};
