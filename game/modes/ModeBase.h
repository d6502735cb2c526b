#pragma once
#include "engine/scene/Component.h"

class GameManager_0;

// A game mode: one per map, reached through the selected map.
class ModeBase : public engine::Component {
  RB_ABSTRACT_COMPONENT(ModeBase)
 public:
  virtual void GameStartNewRound() = 0;
  virtual void GameStartCommon() = 0;
  virtual void GameStartContinue() = 0;
  virtual void GameLife() = 0;
  virtual void GameEnd() = 0;
  virtual void RealEnd() = 0;
  // The player's pace for the whole run; the round entry's fresh start of
  // the player's fighter would otherwise take it away.
  virtual float RunSpeedBuff() const { return 1; }

 protected:
  GameManager_0* gameManager() const;
  engine::SceneObject* Enemy() const;
  engine::SceneObject* Knife() const;
  engine::SceneObject* RankUnitCase() const;
};
