#pragma once
// One last hit that kills a fighter at once, whatever the round has drawn:
// exposed, moving (a resting fighter with knives can shield itself) and on
// its last point of health.
#include <functional>
#include <vector>

#include "game/flow/GameManager_0.h"
#include "game/units/PlayerController.h"
#include "game/units/UnitController.h"

inline void LastHit(UnitController* victim, UnitController* killer) {
  victim->Hp = 1;
  victim->isInvincible = false;
  victim->isMove = true;
  victim->BeKilled(killer);
}

// The player falls to the best-placed other fighter.
inline void PlayerFallsToTheLeader(GameManager_0& manager) {
  PlayerController* player = manager.playerController;
  LastHit(player, manager.UnitRank[0] == player ? manager.UnitRank[1] : manager.UnitRank[0]);
}

// Every other fighter falls to the player, one a frame (nextFrame steps it):
// the round is won.
inline void PlayerKillsTheRest(GameManager_0& manager, const std::function<void()>& nextFrame) {
  const std::vector<UnitController*> fighters = manager.UnitRank;
  for (UnitController* fighter : fighters) {
    if (fighter == manager.playerController) continue;
    LastHit(fighter, manager.playerController);
    nextFrame();
  }
}
