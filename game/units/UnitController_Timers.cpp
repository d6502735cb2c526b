// Named timers (reading advances them) and named tasks.
#include <algorithm>

#include "engine/scene/World.h"
#include "game/units/UnitController.h"

float* UnitController::TimerTable::Find(std::string_view name) {
  for (Entry& e : entries)
    if (e.live && e.name == name) return &e.value;
  return nullptr;
}

const float* UnitController::TimerTable::Find(std::string_view name) const {
  return const_cast<TimerTable*>(this)->Find(name);
}

float& UnitController::TimerTable::Add(std::string_view name, bool& added) {
  added = false;
  Entry* dead = nullptr;
  for (Entry& e : entries) {
    if (e.name != name) continue;
    if (e.live) return e.value;
    dead = &e;
  }
  if (!dead) dead = &entries.emplace_back(Entry{std::string(name)});
  added = true;
  dead->live = true;
  dead->value = 0;
  return dead->value;
}

void UnitController::TimerTable::Remove(std::string_view name) {
  for (Entry& e : entries)
    if (e.name == name) e.live = false;
}

void UnitController::TimerTable::Clear() {
  for (Entry& e : entries) e.live = false;
}

bool UnitController::TimerTable::empty() const {
  return std::none_of(entries.begin(), entries.end(), [](const Entry& e) { return e.live; });
}

float UnitController::AddTimer(std::string_view Name, bool isReset) {
  bool added = false;
  float& value = Timer.Add(Name, added);
  if (!added) value = isReset ? 0.0f : value + world().time().deltaTime;
  return value;
}

float UnitController::GetTimer(std::string_view Name) {
  float* value = Timer.Find(Name);
  if (!value) return 0;
  *value += world().time().deltaTime;
  return *value;
}

void UnitController::SetTimer(std::string_view Name, float time) {
  if (float* value = Timer.Find(Name)) *value = time;
}

bool UnitController::FindTimer(std::string_view Name) const {
  return Timer.contains(Name);
}

void UnitController::RemoveTimer(std::string_view Name) {
  Timer.Remove(Name);
}

void UnitController::StopAllTimer() {
  Timer.Clear();
}

void UnitController::StartIE(const std::string& IEName, engine::Task IE) {
  StopIE(IEName);
  engine::TaskHandle handle;
  if (gameObject()->activeInHierarchy()) handle = StartTask(std::move(IE));
  IEs.tasks[IEName] = handle;
}

void UnitController::StopIE(const std::string& IEName) {
  auto it = IEs.tasks.find(IEName);
  if (it != IEs.tasks.end() && it->second) StopTask(it->second);
}

void UnitController::StopAllIE() {
  StopAllTasks();
  IEs.tasks.clear();
}
