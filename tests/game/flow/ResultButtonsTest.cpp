#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/modes/RoundUi.h"
#include "game/progression/PlayerData_0.h"
#include "tests/support/TestWorld.h"

namespace {

// A round of the game scene just ended with the player last: the revive
// offer comes first, then the result screen.
struct ResultButtons : ::testing::TestWithParam<const char*> {
  TestWorld t{&RegisterGameComponents};
  GameManager_0* manager = nullptr;

  void SetUp() override {
    PlayerData_0::ResetInstance();
    ASSERT_TRUE(t.LoadScene("Main"));
    manager = t.FindComponent<GameManager_0>("GameManager");
    ASSERT_NE(manager, nullptr);
    t.StepFrames(1);
    manager->StartGame();
    t.StepFrames(1);
    manager->ChangeGameState(GameManager_0::GameState::End, false);
    ASSERT_EQ(manager->gameState, GameManager_0::GameState::End);
  }
  void TearDown() override { PlayerData_0::ResetInstance(); }
};

TEST_P(ResultButtons, LeadBackToTheMenu) {
  engine::SceneObject* endPanel = RoundUi::UiItem(*manager, "EndPanel");
  ASSERT_NE(endPanel, nullptr);
  auto* button = PublicController::GetChild<engine::Button>(GetParam(), endPanel);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(t.Until([&] { return button->IsInteractable(); }, 30 * 60)) << "the button is shown";
  ASSERT_EQ(manager->gameState, GameManager_0::GameState::End);
  button->Press();
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::Menu);
}

INSTANTIATE_TEST_SUITE_P(EndPanel, ResultButtons,
                         ::testing::Values("BackToMenuButton", "Continue_Button"));

}  // namespace
