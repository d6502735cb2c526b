#pragma once
#include "game/flow/ModeBase.h"

// The brawl mode. Its round (spawning, clock, settlement) comes with the
// brawl round; until then every step does nothing.
class DefaultMode final : public ModeBase {
  RB_COMPONENT(DefaultMode)
 public:
  void GameStartNewRound() override {}
  void GameStartCommon() override {}
  void GameStartContinue() override {}
  void GameLife() override {}
  void GameEnd() override {}
  void RealEnd() override {}
};
