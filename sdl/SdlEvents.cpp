/*
 * Turns SDL events into the engine's input events and the application's own signals. Pump()
 * empties SDL's queue through Handle(), which writes quit, pause and resize into the returned
 * AppEvents and appends input to pending_; Poll() then hands that input over in arrival order. The
 * window size kept here converts positions to a y axis that points up, so it has to follow each
 * size change. Touches also pass through a table that gives SDL's finger ids small numbers.
 */
#include "sdl/SdlEvents.h"

#include <SDL.h>

namespace engine {
namespace {

// Decodes UTF-8 typed text into text events, dropping malformed bytes.
void AppendText(const char* text, std::vector<InputEvent>& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    uint32_t c = *p;
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a character, which is skipped alone.
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    if (extra < 0) {
      ++p;
      continue;
    }
    // Keeps only the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further bytes.
    // For E4 BD A0 this leaves 4, then the loop makes 0x13D and finally 0x4F60.
    c &= extra == 0 ? 0x7F : (0x3F >> extra);
    ++p;
    bool ok = true;
    for (int i = 0; i < extra; ++i, ++p) {
      // The closing zero fails this test too, so a cut-off sequence never reads past the end. p
      // stays on the offending byte, which is then tried as a new lead byte.
      if ((*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (*p & 0x3F);
    }
    if (!ok) continue;
    InputEvent typed;
    typed.type = InputEvent::Type::Text;
    typed.codepoint = c;
    out.push_back(typed);
  }
}

int MouseButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// Letters, digits and F1 to F12 are mapped by their distance from the first of the run, so Key
// must keep each run contiguous and in the same order. Keys not listed give None, and Handle()
// drops them.
Key SdlEvents::KeyFromSdl(int32_t k) {
  if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;  // the phone's back key
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    default:
      return Key::None;
  }
}

AppEvents SdlEvents::Pump() {
  AppEvents app;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, app);
  return app;
}

Vec2 SdlEvents::FromWindow(float x, float y) const {
  return {x, float(height_) - y};
}

// Scales by the window and flips y: in an 800 by 600 window, (0.25, 0.25) becomes (200, 450).
Vec2 SdlEvents::FromTouch(float x, float y) const {
  return {x * float(width_), (1.0f - y) * float(height_)};
}

// With fingers 0 and 1 down, lifting 0 frees its slot, so the next touch is 0 again while the
// other stays 1. Slots are marked -1 rather than erased, because erasing would renumber the
// fingers still down. A release still returns the finger's number; one for an unknown finger gets
// a number but occupies no slot.
int SdlEvents::FingerNumber(int64_t sdlFinger, bool release) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == sdlFinger) {
      if (release) fingers_[i] = -1;
      return int(i);
    }
  // A new finger takes the lowest free number, as phones number touches.
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == -1) {
      fingers_[i] = release ? -1 : sdlFinger;
      return int(i);
    }
  fingers_.push_back(release ? -1 : sdlFinger);
  return int(fingers_.size() - 1);
}

void SdlEvents::Handle(const SDL_Event& e, AppEvents& app) {
  InputEvent in;
  switch (e.type) {
    case SDL_QUIT:
      app.quit = true;
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      // Pump() shares one AppEvents across the batch, so the last pause or resume event in it
      // wins.
      app.paused = true;
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      app.paused = false;
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          app.quit = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          app.paused = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          app.paused = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Stored at once, so pointer events later in the same batch are converted with the new
          // size.
          width_ = e.window.data1;
          height_ = e.window.data2;
          app.resized = true;
          app.width = width_;
          app.height = height_;
          break;
        default:
          break;
      }
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Held keys repeat in SDL; only the first press goes through.
      if (e.key.repeat) return;
      in.key = KeyFromSdl(e.key.keysym.sym);
      if (in.key == Key::None) return;
      in.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL repeats every touch as a mouse event; the finger events carry it.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      in.button = MouseButton(e.button.button);
      if (in.button < 0) return;
      in.type =
          e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
      in.position = FromWindow(float(e.button.x), float(e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      in.type = InputEvent::Type::MouseMove;
      in.position = FromWindow(float(e.motion.x), float(e.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports both axes with opposite sign, so multiplying by -1 restores the
      // usual direction.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      in.type = InputEvent::Type::Wheel;
      in.wheel = Vec2(float(e.wheel.x), float(e.wheel.y)) * flip;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      in.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                         : InputEvent::Type::TouchMove;
      in.finger = FingerNumber(e.tfinger.fingerId, e.type == SDL_FINGERUP);
      in.position = FromTouch(e.tfinger.x, e.tfinger.y);
      break;
    case SDL_TEXTINPUT:
      // One SDL text event can hold several characters, so AppendText() queues them itself and the
      // shared push below is bypassed.
      AppendText(e.text.text, pending_);
      return;
    default:
      return;
  }
  pending_.push_back(in);
}

void SdlEvents::Poll(int64_t frame, std::vector<InputEvent>& out) {
  (void)frame;
  // Appends to whatever out already holds; clearing afterwards delivers each event once.
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

}  // namespace engine
