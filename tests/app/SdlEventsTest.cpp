/*
 * Passes hand-built SDL events through SdlEvents and checks its two outputs: the input events
 * drained by Poll, and the AppEvents record that Handle fills for resize, pause and quit. One
 * translator serves a whole test, so finger numbers and the window size carry over from event to
 * event. SDL measures y downwards from the top edge while the expected positions count up from the
 * bottom, so the y checks rest on the current window height.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "sdl/SdlEvents.h"

namespace engine {
namespace {

// A 800x600 window; events are built by hand, no display needed.
class SdlEventsTest : public ::testing::Test {
 protected:
  // Handles the whole batch before a single Poll, so the list shows what all the events leave
  // behind together, in order. What they set in app_ stays there for the test to read.
  std::vector<InputEvent> Feed(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) events_.Handle(e, app_);
    std::vector<InputEvent> out;
    events_.Poll(0, out);
    return out;
  }
  // The event is zeroed first, as in the other builders, so fields a test does not set have a
  // known value.
  static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event Window(Uint8 event, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, unlike mouse events, which
  // carry window coordinates.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  SdlEvents events_{800, 600};
  AppEvents app_;
};

TEST_F(SdlEventsTest, KeysMapToTheGameKeysAndTheBackKeyIsEscape) {
  struct Row {
    SDL_Keycode sdl;
    // Qualified because the fixture's Key() helper hides the bare enum name here. Key::A still
    // works, since a lookup in front of :: ignores functions.
    engine::Key key;
  } rows[] = {{SDLK_a, Key::A},           {SDLK_z, Key::Z},
              {SDLK_0, Key::Alpha0},      {SDLK_9, Key::Alpha9},
              {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
              {SDLK_SPACE, Key::Space},   {SDLK_LEFT, Key::LeftArrow},
              {SDLK_F9, Key::F9},         {SDLK_INSERT, Key::None}};
  for (const Row& r : rows) EXPECT_EQ(SdlEvents::KeyFromSdl(r.sdl), r.key) << r.sdl;
}

TEST_F(SdlEventsTest, KeyRepeatsAndUnknownKeysAreDropped) {
  // Four events go in and two come out: the second press is marked as a repeat and Insert maps to
  // Key::None.
  auto out = Feed({Key(SDL_KEYDOWN, SDLK_w), Key(SDL_KEYDOWN, SDLK_w, 1),
                   Key(SDL_KEYDOWN, SDLK_INSERT), Key(SDL_KEYUP, SDLK_w)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, InputEvent::Type::KeyDown);
  EXPECT_EQ(out[0].key, Key::W);
  EXPECT_EQ(out[1].type, InputEvent::Type::KeyUp);
}

TEST_F(SdlEventsTest, MousePositionsCountFromTheBottomLeft) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_RIGHT;
  down.button.x = 10;
  down.button.y = 100;
  auto out = Feed({down});
  ASSERT_EQ(out.size(), 1u);
  // SDL numbers the right button 3, so the number has to be translated and not passed through.
  EXPECT_EQ(out[0].button, 1);
  EXPECT_FLOAT_EQ(out[0].position.x, 10);
  // 600 - 100 = 500.
  EXPECT_FLOAT_EQ(out[0].position.y, 500);
}

TEST_F(SdlEventsTest, ATouchIsOneTouchNotAlsoAMouseClick) {
  SDL_Event down{}, motion{}, up{};
  down.type = SDL_MOUSEBUTTONDOWN;
  up.type = SDL_MOUSEBUTTONUP;
  // SDL can also send mouse events made from a touch and marks them with this id. If they were let
  // through, this one tap would give five events instead of two.
  down.button.which = up.button.which = SDL_TOUCH_MOUSEID;
  down.button.button = up.button.button = SDL_BUTTON_LEFT;
  motion.type = SDL_MOUSEMOTION;
  motion.motion.which = SDL_TOUCH_MOUSEID;
  auto out = Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), down, motion,
                   Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), up});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, InputEvent::Type::TouchDown);
  EXPECT_EQ(out[1].type, InputEvent::Type::TouchUp);
}

TEST_F(SdlEventsTest, FingersGetSmallNumbersThatAreReusedAfterRelease) {
  auto out =
      Feed({Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 9002, 0.5f, 0.5f),
            Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 9003, 1.0f, 0.0f)});
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].finger, 0);
  EXPECT_EQ(out[1].finger, 1);
  EXPECT_EQ(out[2].type, InputEvent::Type::TouchUp);
  EXPECT_EQ(out[2].finger, 0);
  // 9001 took 0 and 9002 took 1; the release frees 0 while 1 is still held, so 9003 gets 0.
  EXPECT_EQ(out[3].finger, 0) << "a new finger takes the lowest free number";
  EXPECT_FLOAT_EQ(out[0].position.x, 200);
  // 600 - 0.25 * 600 = 450, and x is 0.25 * 800 = 200.
  EXPECT_FLOAT_EQ(out[0].position.y, 450);
  EXPECT_FLOAT_EQ(out[3].position.x, 800);
  EXPECT_FLOAT_EQ(out[3].position.y, 600);
}

TEST_F(SdlEventsTest, TypedTextArrivesAsCodePoints) {
  // The literal below is split before the b because b is a hex digit and would otherwise be read
  // as part of the escape in front of it.
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // "a你", a stray continuation byte, a cut-off sequence followed by "b".
  SDL_strlcpy(e.text.text,
              "a\xE4\xBD\xA0\x80\xE4\xBD"
              "b",
              sizeof e.text.text);
  auto out = Feed({e});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, InputEvent::Type::Text);
  EXPECT_EQ(out[0].codepoint, uint32_t('a'));
  EXPECT_EQ(out[1].codepoint, 0x4F60u);
  EXPECT_EQ(out[2].codepoint, uint32_t('b')) << "malformed bytes are dropped, the rest kept";
}

TEST_F(SdlEventsTest, BackgroundMinimiseHidingAndFocusPauseAndResume) {
  struct Row {
    SDL_Event e;
    bool paused;
  };
  SDL_Event background{}, foreground{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  const Row rows[] = {{background, true},
                      {foreground, false},
                      {Window(SDL_WINDOWEVENT_MINIMIZED), true},
                      {Window(SDL_WINDOWEVENT_RESTORED), false},
                      {Window(SDL_WINDOWEVENT_HIDDEN), true},
                      {Window(SDL_WINDOWEVENT_SHOWN), false},
                      {Window(SDL_WINDOWEVENT_FOCUS_LOST), true},
                      {Window(SDL_WINDOWEVENT_FOCUS_GAINED), false}};
  for (const Row& r : rows) {
    // Each row gets a fresh record. In a shared one, an event that set nothing would leave the
    // last row's value behind and has_value() would still pass.
    AppEvents app;
    events_.Handle(r.e, app);
    ASSERT_TRUE(app.paused.has_value()) << r.e.type;
    EXPECT_EQ(*app.paused, r.paused);
  }
}

TEST_F(SdlEventsTest, ResizeIsReportedAndMovesTheOrigin) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 0;
  motion.motion.y = 0;
  // The motion follows the resize in the same batch, so its y must already use the new height: 900
  // - 0 = 900, where the old height would give 600.
  auto out = Feed({Window(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 900), motion});
  EXPECT_TRUE(app_.resized);
  EXPECT_EQ(app_.width, 600);
  EXPECT_EQ(app_.height, 900);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FLOAT_EQ(out[0].position.y, 900) << "the window's top edge after the resize";
}

TEST_F(SdlEventsTest, QuitAndWindowCloseBothQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  AppEvents a, b;
  events_.Handle(quit, a);
  events_.Handle(Window(SDL_WINDOWEVENT_CLOSE), b);
  EXPECT_TRUE(a.quit);
  EXPECT_TRUE(b.quit);
}

}  // namespace
}  // namespace engine
