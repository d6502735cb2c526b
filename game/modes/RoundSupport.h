#pragma once
#include <cstdint>

class GameManager_0;
class UnitController;

// Small round steps the modes and the round end share.
namespace RoundSupport {
// Knives from the pool, collected by the fighter at once.
void GiveKnives(GameManager_0& manager, UnitController* unit, int32_t count);
// Back into the round after a revive, with six knives for the player.
void ContinueRound(GameManager_0& manager);
// A rewarded video can be offered: a desktop run grants it at once.
bool ReviveOffered();
}  // namespace RoundSupport
