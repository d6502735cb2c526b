#pragma once
// A stand-in game mode for the manager's round tests and the round
// benchmark: it spawns a chosen crowd instead of the brawl mode's ranked one.
#include <cmath>
#include <memory>
#include <string>

#include "engine/scene/Facades.h"
#include "game/ai/AiUnit.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/ModeBase.h"
#include "game/presentation/UiController.h"
#include "game/units/UnitController.h"

// Spawns EnemyCount copies of the "Enemy" template on a circle around the
// player, each with an AI record and an off-screen marker.
class ScriptedMode final : public ModeBase {
  RB_COMPONENT(ScriptedMode)
 public:
  int EnemyCount = 0;
  int LooseKnives = 0;  // scattered on a ring around the arena centre
  int newRounds = 0;
  int continues = 0;
  int lives = 0;

  void GameStartNewRound() override {
    ++newRounds;
    GameManager_0& gm = *gameManager();
    for (int i = 0; i < EnemyCount; ++i) {
      engine::SceneObject* copy =
          gm.publicController->CreatObject("Enemy", Enemy(), {0, 0, 0}, nullptr, nullptr, true);
      copy->SetActive(true);
      auto* unit = copy->GetComponentInChildren<UnitController>(true);
      const float angle =
          6.2831853f * static_cast<float>(i + 1) / static_cast<float>(EnemyCount + 1);
      const float radius = 6 + 0.4f * static_cast<float>(EnemyCount);  // crowds spread wider
      unit->transform()->SetPosition({radius * std::cos(angle), radius * std::sin(angle), 0});
      unit->UnitInitalize(1, 1, true);
      unit->unitDataPack.Name = "Enemy_" + std::to_string(i);
      gm.UnitRank.push_back(unit);
      auto record = std::make_shared<AiUnit>(unit);
      record->UnitMark = gm.publicController->CreatObject(
          "UnitMark", gm.Items.GetItem("UnitMark"), {0, 0, 0},
          gm.vice_GameManager->uiController->UiPacks.GetItem("Marks"), nullptr, true);
      gm.Enemies.push_back(record);
    }
    for (int i = 0; i < LooseKnives; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(LooseKnives);
      gm.publicController->CreatObject(
          "Knife", Knife(), {3 * std::cos(angle), 3 * std::sin(angle), 0}, nullptr, nullptr, true);
    }
  }
  // As the modes do: the round's living fighters may move from now on.
  void GameStartCommon() override {
    for (UnitController* fighter : gameManager()->UnitRank)
      if (fighter->Hp > 0) fighter->isActive = true;
  }
  void GameStartContinue() override { ++continues; }
  // A brawl-like clock, ClockSpeed times faster, that ends the round at 0.
  float ClockSpeed = 0;
  void GameLife() override {
    ++lives;
    GameManager_0& gm = *gameManager();
    if (ClockSpeed <= 0) return;
    gm.CountDownTime -= ClockSpeed * engine::Time::DeltaTime();
    if (gm.CountDownTime <= 0) gm.ChangeGameState(GameManager_0::GameState::End, false);
  }
  void GameEnd() override {}
  void RealEnd() override {}
};
