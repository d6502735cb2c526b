#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/RoundUi.h"
#include "game/progression/PlayerData_0.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/TestWorld.h"

namespace {

// A round of the game scene just ended with the player last: the revive
// offer comes first, then the result screen.
struct ResultButtons : GameSceneTest {
  void SetUp() override {
    GameSceneTest::SetUp();
    if (HasFatalFailure()) return;
    manager->StartGame();
    t.StepFrames(1);
    // The fewest knives rank the player last whatever the others' draw.
    manager->UnitDropknife(manager->playerController, 1);
    manager->ChangeGameState(GameManager_0::GameState::End, false);
    ASSERT_EQ(manager->gameState, GameManager_0::GameState::End);
  }
};

engine::Button* ShownButton(TestWorld& t, GameManager_0& manager, const char* name) {
  engine::SceneObject* endPanel = RoundUi::UiItem(manager, "EndPanel");
  auto* button = endPanel ? PublicController::GetChild<engine::Button>(name, endPanel) : nullptr;
  if (!button || !t.Until([&] { return button->IsInteractable(); }, 30 * 60)) return nullptr;
  return button;
}

TEST_F(ResultButtons, TheResultScreensOkLeadsBackToTheMenu) {
  engine::Button* ok = ShownButton(t, *manager, "BackToMenuButton");
  ASSERT_NE(ok, nullptr) << "the result screen's OK is shown";
  ASSERT_EQ(manager->gameState, GameManager_0::GameState::End);
  ok->Press();
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::Menu);
}

// Skipping the revive ends the offer at once and still pays the round.
TEST_F(ResultButtons, SkippingTheReviveSettlesTheRound) {
  engine::Button* skip = ShownButton(t, *manager, "Continue_Button");
  ASSERT_NE(skip, nullptr) << "the revive offer's Skip is shown";
  engine::SceneObject* relifeCase = skip->gameObject()->parent();
  ASSERT_TRUE(relifeCase->activeInHierarchy());
  const int32_t moneyBefore = PlayerData_0::Instance().data.Money;
  skip->Press();
  EXPECT_FALSE(relifeCase->activeInHierarchy()) << "the offer closes";
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::End) << "the result screen follows";
  EXPECT_TRUE(t.Until([&] { return PlayerData_0::Instance().data.Money > moneyBefore; }, 20 * 60))
      << "the round's coins are credited";
  engine::Button* ok = ShownButton(t, *manager, "BackToMenuButton");
  ASSERT_NE(ok, nullptr);
  ok->Press();
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::Menu);
}

}  // namespace
