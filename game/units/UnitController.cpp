#include "game/units/UnitController.h"

#include <algorithm>

UnitController::~UnitController() { std::erase(AllUnit, this); }

void UnitController::Awake() {
  if (std::find(AllUnit.begin(), AllUnit.end(), this) == AllUnit.end()) AllUnit.push_back(this);
}

void UnitController::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "isActive", isActive);
  engine::Field(v, "Hp", Hp);
  engine::Field(v, "unitDataPack", unitDataPack);
}

void UnitController::UnitInitalize(int32_t hp, float MultipleSize, bool isResetPosition) {
  (void)MultipleSize;
  (void)isResetPosition;
  Hp = hp;
}

engine::Vec3 UnitController::Move(engine::Vec3 _Diraction) {
  if (!isActive) return _Diraction;
  Diraction = _Diraction;
  isMove = true;
  return Diraction;
}
