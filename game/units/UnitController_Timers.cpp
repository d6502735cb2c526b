// Named timers (reading advances them) and named tasks.
#include <utility>

#include "engine/scene/World.h"
#include "game/units/UnitController.h"

// Timers move only when called: the frame's delta is added by the call itself, so a timer that is
// not polled stands still.
float UnitController::AddTimer(std::string_view Name, bool isReset) {
  return Timer.Add(Name, isReset, world().time().deltaTime);
}

// An absent timer reads as 0 and is not created, so a check against a positive limit fails for it.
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
  IEs.Start(*this, IEName, std::move(IE), gameObject()->activeInHierarchy());
}

void UnitController::StopIE(const std::string& IEName) {
  IEs.Stop(*this, IEName);
}

// The names are cleared along with the tasks, so none is left standing for a stopped task.
void UnitController::StopAllIE() {
  StopAllTasks();
  IEs.tasks.clear();
}
