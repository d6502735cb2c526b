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
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/ai/AiUnit.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/ModeBase.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"
#include "game/units/UnitController.h"
#include "tests/game/flow/ScriptedMode.h"
#include "tests/support/TestWorld.h"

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

  explicit FlowArena(engine::RuntimeOptions options = Options())
      : tw(std::move(options), Registration) {}

  void SetUp() override {
    PlayerData_0::ResetInstance();
    tw.world().CreateScene("FlowArena");
    engine::LoadReport report;
    ASSERT_TRUE(engine::SceneLoader::Load(tw.world(), tw.scene(),
                                          RB_SOURCE_DIR "/tests/game/flow/FlowArena.json", report))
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
