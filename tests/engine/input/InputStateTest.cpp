// Per-frame input flags and touch phases as the game reads them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"

using namespace engine;

namespace {

// Sets only the type and the key; the other fields keep what InputEvent gives them by default.
InputEvent KeyEvent(InputEvent::Type type, Key key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

// The number is written to both finger and button, so one helper serves touch and mouse events
// alike; the event's type decides which of the two matters.
InputEvent PointerEvent(InputEvent::Type type, Vec2 position, int fingerOrButton = 0) {
  InputEvent e;
  e.type = type;
  e.position = position;
  e.finger = fingerOrButton;
  e.button = fingerOrButton;
  return e;
}

class InputStateTest : public ::testing::Test {
 protected:
  InputStateTest() {
    // The static Input functions read from the current world, so this one has to be made current
    // before a test calls them.
    world.MakeCurrent();
    // The world owns the service; the pointer kept here is only borrowed.
    input = world.OwnService(std::make_unique<InputState>());
    input->SetSource(&script);
  }
  // Runs the world's frames (input is sampled at the start of each).
  void Frame() { world.StepFrames(1); }
  // The number of the frame that the next call to Frame will run. Tests take it once at the start
  // and schedule later events relative to it, since the value moves on with each frame.
  int64_t NextFrame() { return world.time().frameCount + 1; }

  World world;
  ScriptedInputSource script;
  InputState* input = nullptr;
};

TEST_F(InputStateTest, KeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  int64_t f = NextFrame();
  script.Add(f, KeyEvent(InputEvent::Type::KeyDown, Key::Escape));
  script.Add(f + 3, KeyEvent(InputEvent::Type::KeyUp, Key::Escape));

  struct Expect {
    bool down, held, up;
  };
  // Row i is frame f + i. The press arrives in row 0 and the release in row 3, where the key
  // already counts as not held.
  const Expect frames[] = {{true, true, false},
                           {false, true, false},
                           {false, true, false},
                           {false, false, true},
                           {false, false, false}};
  for (size_t i = 0; i < std::size(frames); ++i) {
    Frame();
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(input->GetKeyDown(Key::Escape), frames[i].down);
    EXPECT_EQ(input->GetKey(Key::Escape), frames[i].held);
    EXPECT_EQ(input->GetKeyUp(Key::Escape), frames[i].up);
    EXPECT_FALSE(input->GetKey(Key::Space));
  }
  // Shows that the script has delivered both events, so none was left waiting for a later frame.
  EXPECT_TRUE(script.Finished());
}

TEST_F(InputStateTest, StaticFacadeReadsTheCurrentWorld) {
  script.Add(NextFrame(), KeyEvent(InputEvent::Type::KeyDown, Key::A));
  script.Add(NextFrame(), PointerEvent(InputEvent::Type::MouseDown, {30, 40}, 1));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::A));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vec2(30, 40));
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "a missing touch reads as a neutral one";
}

TEST_F(InputStateTest, MouseButtonsAndPositionFollowEvents) {
  int64_t f = NextFrame();
  script.Add(f, PointerEvent(InputEvent::Type::MouseMove, {10, 20}));
  // Button events carry a position too, so the pointer can move without a separate move event.
  script.Add(f + 1, PointerEvent(InputEvent::Type::MouseDown, {12, 22}, 1));
  script.Add(f + 2, PointerEvent(InputEvent::Type::MouseUp, {14, 24}, 1));
  Frame();
  EXPECT_EQ(input->mousePosition(), Vec2(10, 20));
  EXPECT_FALSE(input->GetMouseButton(1));
  Frame();
  EXPECT_TRUE(input->GetMouseButtonDown(1));
  EXPECT_TRUE(input->GetMouseButton(1));
  EXPECT_FALSE(input->GetMouseButtonDown(0));
  Frame();
  EXPECT_TRUE(input->GetMouseButtonUp(1));
  EXPECT_FALSE(input->GetMouseButton(1));
  // No move event was sent to this place; the position came with the release.
  EXPECT_EQ(input->mousePosition(), Vec2(14, 24));
  Frame();
  EXPECT_FALSE(input->GetMouseButtonUp(1));
}

TEST_F(InputStateTest, TouchPhasesAcrossFrames) {
  int64_t f = NextFrame();
  script.Add(f, PointerEvent(InputEvent::Type::TouchDown, {100, 100}, 0));
  script.Add(f + 1, PointerEvent(InputEvent::Type::TouchMove, {110, 100}, 0));
  script.Add(f + 2, PointerEvent(InputEvent::Type::TouchMove, {110, 100}, 0));  // did not move
  script.Add(f + 4, PointerEvent(InputEvent::Type::TouchUp, {120, 100}, 0));

  // Frame f + 3 has no event, and the finger still counts as present and Stationary. So the five
  // phases come from four events.
  const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                               TouchPhase::Stationary, TouchPhase::Ended};
  for (size_t i = 0; i < std::size(phases); ++i) {
    Frame();
    SCOPED_TRACE("frame " + std::to_string(i));
    // An assertion that ends the test, because the next line reads touch 0 and would mean little
    // if there were none.
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).phase, phases[i]);
  }
  // The lift happened at a new place, and the ended touch reports that place instead of the last
  // one it moved to.
  EXPECT_EQ(input->GetTouch(0).position, Vec2(120, 100));
  Frame();
  EXPECT_EQ(input->touchCount(), 0) << "an ended touch is gone the frame after";
}

TEST_F(InputStateTest, TwoFingersKeepTheirIdsAndCancelEndsOne) {
  int64_t f = NextFrame();
  script.Add(f, PointerEvent(InputEvent::Type::TouchDown, {10, 10}, 0));
  script.Add(f, PointerEvent(InputEvent::Type::TouchDown, {50, 50}, 1));
  // The values are given by position, so this line depends on the order of InputEvent's fields;
  // the 1 after the coordinates is the finger.
  script.Add(f + 1, InputEvent{InputEvent::Type::TouchCancel, Key::None, 0, {50, 50}, 1, 0});
  Frame();
  ASSERT_EQ(input->touchCount(), 2);
  EXPECT_EQ(input->GetTouch(1).fingerId, 1);
  Frame();
  // A cancelled touch stays listed for the frame in which it is cancelled, so the game can see it
  // end, and is gone one frame later.
  ASSERT_EQ(input->touchCount(), 2);
  EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input->GetTouch(1).phase, TouchPhase::Canceled);
  Frame();
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).fingerId, 0);
}

TEST_F(InputStateTest, TapWithinOneFrameShowsBeganThenEnded) {
  int64_t f = NextFrame();
  script.Add(f, PointerEvent(InputEvent::Type::TouchDown, {5, 5}, 2));
  script.Add(f, PointerEvent(InputEvent::Type::TouchUp, {6, 5}, 2));
  Frame();
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
  // No event is scheduled for this frame: the release from the frame before was held back, so that
  // the game sees Began and Ended in separate frames.
  Frame();
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input->GetTouch(0).position, Vec2(6, 5));
}

TEST_F(InputStateTest, ScriptKeepsFrameOrderWhenAddedOutOfOrderAndTextIsPerFrame) {
  int64_t f = NextFrame();
  InputEvent late{InputEvent::Type::Text, Key::None, 0, {0, 0}, 0, 'b'};
  InputEvent early{InputEvent::Type::Text, Key::None, 0, {0, 0}, 0, 'a'};
  // The later event is added first, so delivery in order of adding would give the wrong letter in
  // the first frame.
  script.Add(f + 1, late);
  script.Add(f, early);
  Frame();
  EXPECT_EQ(input->textThisFrame(), std::vector<uint32_t>{'a'});
  Frame();
  // The whole list is compared, which also shows that the letter from the frame before is gone.
  EXPECT_EQ(input->textThisFrame(), std::vector<uint32_t>{'b'});
  Frame();
  EXPECT_TRUE(input->textThisFrame().empty());
}

TEST_F(InputStateTest, MalformedEventsAreIgnored) {
  int64_t f = NextFrame();
  // Count marks the end of the key list and is not a key that can be pressed.
  script.Add(f, KeyEvent(InputEvent::Type::KeyDown, Key::Count));
  script.Add(f, KeyEvent(InputEvent::Type::KeyUp, Key::Z));  // never pressed
  // Button 7 is refused, but the event's position is still used, so the two parts of an event are
  // handled apart.
  script.Add(f, PointerEvent(InputEvent::Type::MouseDown, {1, 1}, 7));
  script.Add(f, PointerEvent(InputEvent::Type::TouchMove, {1, 1}, 9));  // unknown finger
  Frame();
  EXPECT_FALSE(input->anyKeyDown());
  EXPECT_FALSE(input->GetKeyUp(Key::Z));
  EXPECT_EQ(input->mousePosition(), Vec2(1, 1)) << "the pointer still moved";
  EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(InputStateTest, InjectedEventsJoinTheNextFrame) {
  input->Inject(KeyEvent(InputEvent::Type::KeyDown, Key::Space));
  // Injecting only queues the event; key states do not change until the next frame samples its
  // input.
  EXPECT_FALSE(input->GetKey(Key::Space));
  Frame();
  EXPECT_TRUE(input->GetKeyDown(Key::Space));
  Frame();
  EXPECT_FALSE(input->GetKeyDown(Key::Space));
  // No release was sent, so the key remains held after its one frame of being down.
  EXPECT_TRUE(input->GetKey(Key::Space));
}

}  // namespace
