#pragma once
// The fighters' content with the game manager driving them: the hub, the
// game camera, one interface set and a scripted mode that spawns a chosen
// number of enemies, so that rounds run through the manager's real frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/LoadReport.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Facades.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/ai/AiUnit.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/ModeBase.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"
#include "game/units/UnitController.h"
#include "tests/support/TestWorld.h"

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
      engine::SceneObject* copy = gm.publicController->CreatObject("Enemy", Enemy(), {0, 0, 0}, nullptr, nullptr, true);
      copy->SetActive(true);
      auto* unit = copy->GetComponentInChildren<UnitController>(true);
      const float angle = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(EnemyCount + 1);
      unit->transform()->SetPosition({6 * std::cos(angle), 6 * std::sin(angle), 0});
      unit->UnitInitalize(1, 1, true);
      unit->unitDataPack.Name = "Enemy_" + std::to_string(i);
      gm.UnitRank.push_back(unit);
      auto record = std::make_shared<AiUnit>(unit);
      record->UnitMark = gm.publicController->CreatObject(
          "UnitMark", gm.Items.GetItem("UnitMark"), {0, 0, 0}, gm.vice_GameManager->uiController->UiPacks.GetItem("Marks"),
          nullptr, true);
      gm.Enemies.push_back(record);
    }
    for (int i = 0; i < LooseKnives; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(LooseKnives);
      gm.publicController->CreatObject("Knife", Knife(), {3 * std::cos(angle), 3 * std::sin(angle), 0}, nullptr, nullptr,
                                       true);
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

class FlowArena : public ::testing::Test {
 protected:
  static void Registration(engine::ComponentRegistry& registry) {
    RegisterGameComponents(registry);
    registry.Register<ScriptedMode>();
  }

  // Options a fixture may change before the world is made.
  static engine::RuntimeOptions Options() { return TestWorld::DefaultOptions(); }

  TestWorld tw;
  GameManager_0* manager = nullptr;
  PublicController* hub = nullptr;
  PlayerController* player = nullptr;
  ScriptedMode* mode = nullptr;

  explicit FlowArena(engine::RuntimeOptions options = Options()) : tw(std::move(options), Registration) {}

  void SetUp() override {
    PlayerData_0::ResetInstance();
    tw.world().CreateScene("FlowArena");
    engine::LoadReport report;
    ASSERT_TRUE(engine::SceneLoader::Load(tw.world(), tw.scene(), RB_SOURCE_DIR "/tests/game/flow/FlowArena.json",
                                          report))
        << report.Text();
    manager = tw.FindComponent<GameManager_0>("GameManager");
    hub = tw.FindComponent<PublicController>("PublicController");
    mode = tw.FindComponent<ScriptedMode>("Modes");
    player = tw.FindObject("Player")->GetComponentInChildren<PlayerController>(true);
    ASSERT_TRUE(manager && hub && mode && player);
    tw.StepFrames(1);  // start-up: the menu with the player's six knives
  }
  void TearDown() override { PlayerData_0::ResetInstance(); }

  void StartRound(int enemies) {
    mode->EnemyCount = enemies;
    manager->StartGame();
    ASSERT_EQ(manager->gameState, GameManager_0::GameState::Gaming);
  }
  UnitController* EnemyAt(size_t i) const { return manager->Enemies.at(i)->Unit; }

  std::string UiText(const char* name) {
    auto* text = tw.FindComponent<engine::Text>(name);
    return text ? text->text : "<missing " + std::string(name) + ">";
  }
};
