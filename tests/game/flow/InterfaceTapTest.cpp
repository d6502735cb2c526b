// Taps on named controls of the current interface set go through the input
// system and press what a finger at that place would press.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/InterfaceTap.h"
#include "game/presentation/PLController.h"
#include "tests/game/GameSceneTest.h"

namespace {

class InterfaceTaps : public GameSceneTest {
 protected:
  // Steps until the sent tap has landed; its outcome.
  std::string Land() {
    // Gives the tap 10 steps to land. An empty outcome means it landed without a problem, while
    // "no outcome" marks a tap that reported nothing, so the two cannot be confused.
    t.Until([&] { return !tap.travelling(); }, 10);
    return tap.TakeOutcome().value_or("no outcome");
  }
  InterfaceTap tap;
};

TEST_F(InterfaceTaps, APathPicksOneOfSeveralControlsOfTheSameName) {
  engine::SceneObject* close = InterfaceTap::Find(*manager, "DaySignInCase/Close_Button");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->parent()->name(), "DaySignInCase");
  EXPECT_EQ(InterfaceTap::Find(*manager, "DaySignInCase/NoSuchThing"), nullptr);
  // Problem describes the obstacle without sending a tap, and names the interface set that was
  // searched.
  EXPECT_EQ(InterfaceTap::Problem(*manager, "NoSuchButton"),
            "tap on NoSuchButton: no such control in the LandscapeLeft interface");
}

TEST_F(InterfaceTaps, ATapOnTheStartControlStartsARoundInBothOrientations) {
  for (int orientation : {3, 1}) {
    SCOPED_TRACE(orientation);
    if (orientation == 1)
      t.runtime().SetScreenSize(720, 1560);
    else
      t.runtime().SetScreenSize(1280, 720);
    // The screen already has the matching size, 1280 by 720 or 720 by 1560, and the second that
    // follows lets the change settle before a tap is placed.
    PLController::Instance->ChangeScreenOrientation(orientation);
    t.StepSeconds(1);
    ASSERT_EQ(manager->gameState, GameManager_0::GameState::Menu);
    ASSERT_TRUE(tap.Tap(*manager, "TapToStart_Text")) << tap.problem();
    EXPECT_TRUE(tap.travelling());
    EXPECT_EQ(Land(), "");
    EXPECT_EQ(manager->gameState, GameManager_0::GameState::Gaming);
    // The next orientation starts by asserting the menu state, so the round has to be left here.
    manager->ToMenu();
  }
}

TEST_F(InterfaceTaps, PressWaitsForAControlAndFailsOnceItStaysOutOfReach) {
  engine::SceneObject* start = InterfaceTap::Find(*manager, "TapToStart_Text");
  start->SetActive(false);
  EXPECT_EQ(tap.Press(*manager, "TapToStart_Text", 0.5f), InterfaceTap::Step::Waiting);
  // 0.2 seconds is within the patience of 0.5, so the control returns before Press gives up.
  t.StepSeconds(0.2f);
  start->SetActive(true);
  EXPECT_EQ(tap.Press(*manager, "TapToStart_Text", 0.5f), InterfaceTap::Step::Sent)
      << "it came back in time";
  EXPECT_EQ(Land(), "");
  manager->ToMenu();
  start->SetActive(false);
  InterfaceTap::Step step = InterfaceTap::Step::Waiting;
  t.Until(
      [&] {
        // Press is polled: each call either goes on waiting, sends the tap or fails, so it is
        // repeated until the answer changes.
        step = tap.Press(*manager, "TapToStart_Text", 0.5f);
        return step != InterfaceTap::Step::Waiting;
      },
      60);
  EXPECT_EQ(step, InterfaceTap::Step::Failed);
  EXPECT_EQ(tap.problem(), "tap on TapToStart_Text: it is hidden");
}

}  // namespace
