#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Reflect.h"

// One skin button of the shop list.
struct SkinButtonData {
  enum class Type : int32_t { Common = 0, Signin = 1, Reward = 2, Static = 3 };

  std::string Name;
  std::string ID;
  Type type = Type::Common;
  bool cantChangeData = false;
  bool Hide = false;
  bool isTryOn = false;
  bool isActive = false;
  bool isUnLock = false;
  int32_t Money = 0;
  int32_t UnitDataIndex = 0;
  int32_t NextUnitDataIndex = -1;

  // The computed shop state; fixed entries keep theirs, and a skin on trial
  // is worn as if owned and keeps its price.
  void SetSkinButtonData(bool _isActive, bool _isUnLock, int32_t _Money) {
    if (cantChangeData) return;
    if (isTryOn) {
      isActive = isUnLock = true;
      return;
    }
    isActive = _isActive;
    isUnLock = _isUnLock;
    Money = _Money;
  }

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "ID", ID);
    engine::Field(v, "type", type);
    engine::Field(v, "cantChangeData", cantChangeData);
    engine::Field(v, "Hide", Hide);
    engine::Field(v, "isTryOn", isTryOn);
    engine::Field(v, "isActive", isActive);
    engine::Field(v, "isUnLock", isUnLock);
    engine::Field(v, "Money", Money);
    engine::Field(v, "UnitDataIndex", UnitDataIndex);
    engine::Field(v, "NextUnitDataIndex", NextUnitDataIndex);
  }
};
