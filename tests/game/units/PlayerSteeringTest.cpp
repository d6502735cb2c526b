/*
 * Feeds mouse, touch and key events to the player of a fighter arena and checks where the player,
 * the stick's base and its knob end up. Two tables drive two tests: one for the on-screen stick
 * and the attack inputs, one for the steering keys. Both fix the screen size, run two frames, note
 * the player's position and clear the recorded events, so that the checks measure only what the
 * injected input caused. The stick test then plays its events frame by frame, while the key test
 * presses its keys together and lets ten frames pass.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/FlagBitController.h"
#include "tests/game/units/FighterArena.h"

using engine::InputEvent;
using engine::ScreenOrientation;
using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

namespace {

// The screen is 1000 x 500 pixels over a camera of half-height 10 at the
// origin: one pixel is 0.04 world units and pixel (500, 250) is the origin.
InputEvent MouseDown(float x, float y, int button = 0) {
  // The fields are filled by position: type, key, button, point and finger. The empty braces stand
  // for no particular key, and the finger is left at its default.
  return {InputEvent::Type::MouseDown, {}, button, {x, y}};
}
InputEvent MouseMove(float x, float y) {
  return {InputEvent::Type::MouseMove, {}, 0, {x, y}};
}
InputEvent MouseUp(float x, float y) {
  return {InputEvent::Type::MouseUp, {}, 0, {x, y}};
}
// Shared by the four touch helpers below; it alone fills the fifth field, the finger, which the
// mouse events leave out.
InputEvent Touch(InputEvent::Type type, int finger, float x, float y) {
  return {type, {}, 0, {x, y}, finger};
}
InputEvent TouchDown(int finger, float x, float y) {
  return Touch(InputEvent::Type::TouchDown, finger, x, y);
}
InputEvent TouchMove(int finger, float x, float y) {
  return Touch(InputEvent::Type::TouchMove, finger, x, y);
}
InputEvent TouchUp(int finger, float x, float y) {
  return Touch(InputEvent::Type::TouchUp, finger, x, y);
}
InputEvent TouchCancel(int finger, float x, float y) {
  return Touch(InputEvent::Type::TouchCancel, finger, x, y);
}
InputEvent KeyDown(engine::Key key) {
  return {InputEvent::Type::KeyDown, key};
}

// One row: the input to play and the state expected after its last frame. Plain fields are
// compared in every row, so their defaults are expectations too: a row that says nothing of
// attacks demands that none happened. An empty optional skips its check.
struct SteeringCase {
  const char* name;
  ScreenOrientation orientation;
  // The events of one inner list go in together before a single frame, so a press and a move in
  // separate lists are seen one frame apart.
  std::vector<std::vector<InputEvent>> frames;
  bool steering;
  // Counted over the whole row, so 1 after two presses means that the second one did not begin a
  // new touch.
  size_t touchBegins;
  bool moved = false;
  std::optional<float> knobFromBase = std::nullopt;
  std::optional<Vec2> base = std::nullopt;
  int finger = -1;  // the steering finger, when touches steer
  bool attacked = false;
  // Input rather than expectation: it is written to the player before the events are played.
  bool controlled = true;
};

// GoogleTest finds this overload by its name and argument type and prints the row's name in
// messages instead of its raw bytes.
void PrintTo(const SteeringCase& c, std::ostream* os) {
  *os << c.name;
}

const auto kLandscape = ScreenOrientation::LandscapeLeft;

// Expected points follow from the screen scale. Pixel x 200 is (200 - 500) * 0.04 = -12, hence the
// base at (-12, 0). A drag to 325 reaches -7, 5 units away, yet the knob stays 2 from the base; a
// drag to 201 is only 0.04 away, so the knob sits on the pointer. The presses at 590 and 610 lie
// on either side of 60 percent of the 1000 pixel width.
const SteeringCase kCases[] = {
    {"mouse_drag_keeps_the_knob_2_from_the_base",
     kLandscape,
     {{MouseDown(200, 250)}, {MouseMove(325, 250)}},
     true,
     1,
     true,
     2.0f,
     Vec2(-12, 0)},
    {"short_mouse_drag_puts_the_knob_on_the_pointer",
     kLandscape,
     {{MouseDown(200, 250)}, {MouseMove(201, 250)}},
     true,
     1,
     true,
     0.04f,
     Vec2(-12, 0)},
    {"mouse_release_ends_steering_and_hides_the_stick",
     kLandscape,
     {{MouseDown(200, 250)}, {MouseMove(325, 250)}, {MouseUp(325, 250)}},
     false,
     1,
     true,
     0.0f,
     Vec2(0, 0)},
    {"landscape_left_steers_below_60_percent", kLandscape, {{MouseDown(590, 250)}}, true, 1, true},
    {"landscape_left_ignores_the_right_40_percent", kLandscape, {{MouseDown(610, 250)}}, false, 0},
    {"portrait_steers_anywhere",
     ScreenOrientation::Portrait,
     {{MouseDown(900, 250)}},
     true,
     1,
     true},
    // The base may leave the screen by a quarter of the world x of its picture's
    // pixel size (256 px -> -9.76), which pulls it 2.44 inside the edges.
    {"base_stays_inside_the_screen",
     kLandscape,
     {{MouseDown(10, 490)}},
     true,
     1,
     true,
     std::nullopt,
     Vec2(-17.56f, 7.56f)},
    {"touch_drag_steers",
     kLandscape,
     {{TouchDown(3, 200, 250)}, {TouchMove(3, 325, 250)}},
     true,
     1,
     true,
     2.0f,
     Vec2(-12, 0),
     3},
    {"touch_at_70_percent_does_not_steer", kLandscape, {{TouchDown(3, 700, 250)}}, false, 0},
    {"second_finger_does_not_take_over",
     kLandscape,
     {{TouchDown(3, 200, 250)}, {TouchDown(4, 100, 100)}, {TouchMove(4, 50, 50)}},
     true,
     1,
     true,
     std::nullopt,
     Vec2(-12, 0),
     3},
    {"cancelled_touch_keeps_steering_and_blocks_new_ones",
     kLandscape,
     {{TouchDown(3, 200, 250)}, {TouchCancel(3, 200, 250)}, {TouchDown(5, 100, 100)}},
     true,
     1,
     false,
     std::nullopt,
     Vec2(-12, 0),
     3},
    {"ended_touch_ends_steering",
     kLandscape,
     {{TouchDown(3, 200, 250)}, {TouchUp(3, 200, 250)}},
     false,
     1,
     false,
     std::nullopt,
     Vec2(0, 0)},
    {"right_button_attacks",
     kLandscape,
     {{MouseDown(700, 250, 1)}},
     false,
     0,
     false,
     std::nullopt,
     std::nullopt,
     -1,
     true},
    {"space_attacks",
     kLandscape,
     {{KeyDown(engine::Key::Space)}},
     false,
     0,
     false,
     std::nullopt,
     std::nullopt,
     -1,
     true},
    {"without_control_nothing_steers",
     kLandscape,
     {{MouseDown(200, 250)}, {MouseMove(325, 250)}},
     false,
     0,
     false,
     std::nullopt,
     Vec2(0, 0),
     -1,
     false,
     false},
};

class PlayerSteering : public FighterArena, public testing::WithParamInterface<SteeringCase> {};

TEST_P(PlayerSteering, FollowsTheVirtualStick) {
  const SteeringCase& c = GetParam();
  // The pixel positions in the table hold for this size only; another would shift each expected
  // world point.
  tw.world().device().SetScreen(1000, 500);
  tw.world().device().orientation = c.orientation;
  tw.StepFrames(2);  // the player's first frame
  ASSERT_EQ(player->Hp, 1);
  player->canControll = c.controlled;
  const Vec3 start = player->position();
  // Drops what the first frames recorded, so the counts below start with the row's own input.
  events.clear();
  for (const auto& frame : c.frames) {
    for (const InputEvent& e : frame) tw.input().Inject(e);
    tw.StepFrames(1);
  }
  EXPECT_EQ(player->isMoveTouch, c.steering);
  EXPECT_EQ(Count("TouchBegin"), c.touchBegins);
  // A shift of 0.1 units or less counts as standing still, and rows that expect no movement are
  // held to that as well.
  EXPECT_EQ(math::Distance(player->position(), start) > 0.1f, c.moved);
  const Vec3 base = player->HandleBase->transform()->position();
  const Vec3 knob = player->Handle->transform()->position();
  if (c.knobFromBase) {
    EXPECT_NEAR(math::Distance(base, knob), *c.knobFromBase, 1e-3);
  }
  if (c.base) {
    EXPECT_NEAR(base.x, c.base->x, 1e-3);
    EXPECT_NEAR(base.y, c.base->y, 1e-3);
  }
  // Mouse and key rows keep -1 here, as no finger steers in them.
  if (c.finger >= 0) {
    EXPECT_EQ(player->MoveYouch.fingerId, c.finger);
  }
  // The count shows that exactly one attack began, and the flag that it is still running after the
  // last frame.
  EXPECT_EQ(Count("Attack"), c.attacked ? 1u : 0u);
  EXPECT_EQ(player->isAttack, c.attacked);
  // Both parts stay in the scene when steering ends; what hides them is their renderer being
  // switched off.
  for (engine::SceneObject* part : {player->HandleBase, player->Handle}) {
    auto* picture = part->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->enabled(), c.steering) << part->name() << " shows only while steering";
  }
}

INSTANTIATE_TEST_SUITE_P(Input, PlayerSteering, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SteeringCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique, so new rows must be named that way.
                           return info.param.name;
                         });

// Arrow keys and WASD steer a desktop player, D as well as the others; a
// phone leaves them alone.
struct KeyCase {
  const char* name;
  std::vector<engine::Key> held;
  Platform platform;
  Vec2 direction;  // sign of the move on each axis; zero: no move
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class KeySteering : public FighterArena, public testing::WithParamInterface<KeyCase> {
 protected:
  // The platform is a static value that outlives the fixture, so it is put back to PC; otherwise
  // the phone row would leak into tests run after it in the same process.
  void TearDown() override { FlagBitController::platform = Platform::PC; }
};

TEST_P(KeySteering, MovesThePlayerTheWayTheKeysPoint) {
  const KeyCase& c = GetParam();
  FlagBitController::platform = c.platform;
  tw.world().device().SetScreen(1000, 500);
  tw.StepFrames(2);
  const Vec3 start = player->position();
  events.clear();
  // No key-up follows, so the keys stay held through the ten frames. Injecting them before the
  // same frame gives neither of two opposite keys a head start.
  for (engine::Key key : c.held) tw.input().Inject(KeyDown(key));
  tw.StepFrames(10);
  EXPECT_EQ(Count("Attack"), 0u) << "steering keys never attack; Space does";
  const Vec3 moved = player->position() - start;
  for (int axis = 0; axis < 2; ++axis) {
    const float expected = c.direction[axis];
    if (expected == 0) {
      EXPECT_NEAR(moved[axis], 0, 0.05f) << "axis " << axis;
    } else {
      // Multiplying by the expected sign lets one comparison serve both ways: for down, a move of
      // -0.5 times -1 is 0.5, which passes, while a move upwards turns negative and fails.
      EXPECT_GT(moved[axis] * expected, 0.1f) << "axis " << axis;
    }
  }
  EXPECT_FALSE(player->isMoveTouch) << "keys steer without the on-screen stick";
}

using engine::Key;
// The last two rows both expect no movement, one because left and right cancel out, the other
// because the platform is a phone.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeySteering,
    testing::Values(
        KeyCase{"left_arrow", {Key::LeftArrow}, Platform::PC, {-1, 0}},
        KeyCase{"w_goes_up", {Key::W}, Platform::PC, {0, 1}},
        KeyCase{"d_goes_right", {Key::D}, Platform::PC, {1, 0}},
        KeyCase{"down_and_right", {Key::DownArrow, Key::RightArrow}, Platform::PC, {1, -1}},
        KeyCase{"a_and_s", {Key::A, Key::S}, Platform::PC, {-1, -1}},
        KeyCase{"opposite_keys_cancel", {Key::LeftArrow, Key::RightArrow}, Platform::PC, {0, 0}},
        KeyCase{"a_phone_ignores_keys", {Key::UpArrow}, Platform::Android, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
