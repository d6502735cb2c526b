/*
 * Runs tasks by name; Start stops the old task first, because overwriting its handle would leave
 * nothing to stop it with.
 */
#include "game/foundation/TaskTable.h"

#include <utility>

void TaskTable::Start(engine::Component& owner, const std::string& name, engine::Task task,
                      bool run) {
  Stop(owner, name);
  engine::TaskHandle handle;
  if (run) handle = owner.StartTask(std::move(task));
  tasks[name] = handle;
}

void TaskTable::Stop(engine::Component& owner, const std::string& name) {
  auto it = tasks.find(name);
  if (it != tasks.end() && it->second) owner.StopTask(it->second);
}
