// The on-screen attack button spins the player's flail, in both interface
// sets, the moment a finger or the mouse lands on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/TapAim.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/InterfaceTap.h"
#include "game/presentation/PLController.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"

namespace {

using AttackButton = GameSceneTest;
using Type = engine::InputEvent::Type;

TEST_F(AttackButton, APressOnItAttacksBeforeTheReleaseInBothOrientations) {
  struct Case {
    int orientation, width, height;
    Type down, up;
  };
  // Each row pairs an orientation value with a screen of matching shape: 3 with a wide 1280 x 720,
  // 1 with a tall 720 x 1560. The mouse is tried on the wide one only.
  const Case cases[] = {{3, 1280, 720, Type::TouchDown, Type::TouchUp},
                        {3, 1280, 720, Type::MouseDown, Type::MouseUp},
                        {1, 720, 1560, Type::TouchDown, Type::TouchUp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.orientation) + (c.down == Type::MouseDown ? " mouse" : " touch"));
    t.runtime().SetScreenSize(c.width, c.height);
    PLController::Instance->ChangeScreenOrientation(c.orientation);
    t.StepSeconds(1.2f);  // past the turning fade
    manager->StartGame();
    t.StepSeconds(1);
    PlayerController* player = manager->playerController;
    // Without this check an attack already running would let the later check on the press pass.
    ASSERT_FALSE(player->isAttack);
    engine::SceneObject* button = InterfaceTap::Find(*manager, "Virtual_Button_Attack");
    ASSERT_NE(button, nullptr);
    const engine::TapAim aim = engine::TapAim::At(*t.world().Service<engine::UiSystem>(), *button,
                                                  engine::Vec2(c.width, c.height));
    ASSERT_TRUE(aim.reachable()) << aim.problem;
    // Each call sends one event and runs one frame, so the check after it sees what that event
    // did. Press and release carry the same finger number and the same point.
    auto send = [&](Type type) {
      engine::InputEvent e;
      e.type = type;
      e.finger = 7;
      e.position = aim.point;
      t.input().Inject(e);
      t.StepFrames(1);
    };
    send(c.down);
    EXPECT_TRUE(player->isAttack) << "the press alone started an attack";
    t.StepFrames(30);  // held past the attack and its cool-down
    // The attack must be over before the release is sent; otherwise a flag still set afterwards
    // would not prove a second attack.
    EXPECT_FALSE(player->isAttack);
    send(c.up);
    EXPECT_FALSE(player->isAttack) << "the release does not attack again";
    // The rounds share one manager, so each goes back to the menu before the next turns the screen
    // and starts a game.
    manager->ToMenu();
  }
}

}  // namespace
