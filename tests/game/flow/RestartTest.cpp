/*
 * Restarts a running round through both branches of ReStart and checks where the game ends up. The
 * difficulty is set to 9 as a tell-tale: the value survives a plain return to the menu, while a
 * scene reload brings back 4. Either way the manager must be in the Menu state.
 */
#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/progression/PlayerData_0.h"
#include "tests/support/TestWorld.h"

namespace {

struct RestartCase {
  const char* name;
  bool isReStart;
  bool reloads;
};

class RestartTest : public ::testing::TestWithParam<RestartCase> {
 protected:
  void SetUp() override { PlayerData_0::ResetInstance(); }
  void TearDown() override { PlayerData_0::ResetInstance(); }
  TestWorld tw{RegisterGameComponents};
};

TEST_P(RestartTest, ReturnsToTheMenuOrReloadsTheGameScene) {
  const RestartCase& c = GetParam();
  ASSERT_TRUE(tw.LoadScene("Main"));
  tw.StepFrames(1);
  auto* before = tw.FindComponent<GameManager_0>("GameManager");
  ASSERT_NE(before, nullptr);
  before->StartGame();
  ASSERT_EQ(before->gameState, GameManager_0::GameState::Gaming);
  before->GameDifficulty = 9;  // a reload brings the scene's value back
  before->isReStart = c.isReStart;
  before->ReStart();
  tw.StepFrames(2);
  // Looked up again because a reload replaces the scene's objects, so the pointer taken before
  // ReStart must not be used here.
  auto* after = tw.FindComponent<GameManager_0>("GameManager");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->GameDifficulty, c.reloads ? 4 : 9);
  EXPECT_EQ(after->gameState, GameManager_0::GameState::Menu);
}

INSTANTIATE_TEST_SUITE_P(Table, RestartTest,
                         ::testing::Values(RestartCase{"to_the_menu", false, false},
                                           RestartCase{"scene_reload", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
