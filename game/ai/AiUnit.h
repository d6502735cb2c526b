#pragma once
#include "engine/scene/SceneObject.h"

class UnitController;

// An enemy's decision record; its states and rates come with the enemy AI.
struct AiUnit {
  UnitController* Unit = nullptr;
  engine::SceneObject* UnitMark = nullptr;

  explicit AiUnit(UnitController* unit) : Unit(unit) {}
};
