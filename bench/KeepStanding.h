#pragma once
#include <algorithm>

#include "game/flow/GameManager_0.h"
#include "game/units/UnitController.h"

// Keeps every fighter of the round unhurt, so measured frames carry the same
// crowd. The round's own shield lapses into "unhurt while out of view" for
// fighters on the distance list, which the frame loop re-decides every
// frame; taking them off that list leaves the flag to us.
inline void KeepEveryoneStanding(GameManager_0& manager) {
  for (UnitController* unit : manager.UnitRank) {
    std::erase(manager.InvincibleByDistanceUnits, unit);
    unit->isInvincible = true;
  }
}

// Fighters of the round still standing.
inline int LivingFighters(const GameManager_0& manager) {
  return int(std::count_if(manager.UnitRank.begin(), manager.UnitRank.end(),
                           [](const UnitController* unit) { return unit->Hp > 0; }));
}
