#pragma once
#include <cstdint>

#include "game/units/UnitDataPack.h"

// One kill waiting to be announced.
struct KillCaseData {
  UnitDataPack Source;
  UnitDataPack Target;
  int32_t KillCout = 0;
  bool isOver = false;
};
