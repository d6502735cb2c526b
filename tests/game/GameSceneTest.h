#pragma once
// The game scene after its first frame on a fresh profile: the fixture of the
// tests that play on the real content.
#include <gtest/gtest.h>

#include <utility>

#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/progression/PlayerData_0.h"
#include "tests/support/TestWorld.h"

class GameSceneTest : public ::testing::Test {
 protected:
  explicit GameSceneTest(engine::RuntimeOptions options = TestWorld::DefaultOptions())
      : t(std::move(options), &RegisterGameComponents) {}

  // Fixtures that add their own set-up call this first and stop on a fatal failure.
  void SetUp() override {
    PlayerData_0::ResetInstance();
    ASSERT_TRUE(t.LoadScene("Main"));
    manager = t.FindComponent<GameManager_0>("GameManager");
    ASSERT_NE(manager, nullptr);
    t.StepFrames(1);
  }
  void TearDown() override { PlayerData_0::ResetInstance(); }

  TestWorld t;
  GameManager_0* manager = nullptr;
};
