// The on-screen attack button spins the player's flail, in both interface sets.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/InterfaceTap.h"
#include "game/presentation/PLController.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"

namespace {

using AttackButton = GameSceneTest;

TEST_F(AttackButton, ATapOnItAttacksInBothOrientations) {
  struct Case {
    int orientation, width, height;
  };
  // One pass uses a landscape screen and the next a portrait one, so the button is found and
  // tapped in each interface set.
  for (const Case& c : {Case{3, 1280, 720}, Case{1, 720, 1560}}) {
    SCOPED_TRACE(c.orientation);
    t.runtime().SetScreenSize(c.width, c.height);
    PLController::Instance->ChangeScreenOrientation(c.orientation);
    t.StepSeconds(1.2f);  // past the turning fade
    manager->StartGame();
    t.StepSeconds(1);
    // Fetched after StartGame in every pass, so the check uses the current round's player.
    PlayerController* player = manager->playerController;
    ASSERT_FALSE(player->isAttack);
    InterfaceTap tap;
    ASSERT_TRUE(tap.Tap(*manager, "Virtual_Button_Attack")) << tap.problem();
    // Two frames let the tap arrive while staying well inside the 0.25 s an attack lasts.
    t.StepFrames(2);
    EXPECT_EQ(tap.TakeOutcome(), std::string());
    EXPECT_TRUE(player->isAttack) << "the button started an attack";
    // Leaves the round so that the next pass can turn the screen and start a new one from the
    // menu.
    manager->ToMenu();
  }
}

}  // namespace
