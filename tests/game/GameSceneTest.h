#pragma once
// The game scene after its first frame on a fresh profile that took today's
// daily gift already, so the menu is clear: the fixture of the tests that play
// on the real content. A fixture may store a profile of its own first.
#include <gtest/gtest.h>

#include <utility>

#include "engine/platform/ISettingsStore.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/presentation/PLController.h"
#include "game/progression/PlayerData_0.h"
#include "tests/game/SignedInToday.h"
#include "tests/support/TestWorld.h"

// The screen turned to an orientation (1 portrait, 3 landscape) and the
// interface set that goes with it.
inline void TurnScreen(TestWorld& t, int orientation) {
  if (orientation == 1)
    t.runtime().SetScreenSize(720, 1560);
  else
    t.runtime().SetScreenSize(1280, 720);
  PLController::Instance->ChangeScreenOrientation(orientation);
}

class GameSceneTest : public ::testing::Test {
 protected:
  explicit GameSceneTest(engine::RuntimeOptions options = TestWorld::DefaultOptions())
      : t(std::move(options), &RegisterGameComponents) {}

  // Fixtures that add their own set-up call this first and stop on a fatal failure.
  void SetUp() override {
    if (!t.settings().HasKey(PlayerData_0::GameFileKey)) StoreSignedInToday(t.world());
    PlayerData_0::ResetInstance();
    ASSERT_TRUE(t.LoadScene("Main"));
    manager = t.FindComponent<GameManager_0>("GameManager");
    ASSERT_NE(manager, nullptr);
    BeforeFirstFrame();
    t.StepFrames(1);
  }
  void TearDown() override { PlayerData_0::ResetInstance(); }
  // The scene is loaded and awake, nothing has started yet: scene switches
  // that the start steps read are set here.
  virtual void BeforeFirstFrame() {}

  TestWorld t;
  GameManager_0* manager = nullptr;
};
