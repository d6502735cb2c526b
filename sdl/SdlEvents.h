#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

// What the application itself must react to in one batch of events.
struct AppEvents {
  bool quit = false;
  std::optional<bool> paused;  // set when the app went to the background or came back
  int width = 0, height = 0;   // the window's new size when resized
  bool resized = false;
};

// SDL's event queue as the engine's input source. Pump() drains the queue,
// answers the app's events and keeps the input for the next frame's Poll().
class SdlEvents final : public IInputSource {
 public:
  // The window's size in pixels: SDL counts y downwards, the engine upwards.
  SdlEvents(int width, int height) : width_(width), height_(height) {}

  AppEvents Pump();
  // One event: input is queued, everything else lands in app.
  void Handle(const SDL_Event& e, AppEvents& app);
  void Poll(int64_t frame, std::vector<InputEvent>& out) override;

  static Key KeyFromSdl(int32_t keycode);

 private:
  Vec2 FromWindow(float x, float y) const;
  Vec2 FromTouch(float x, float y) const;  // touches come normalised
  int FingerNumber(int64_t sdlFinger, bool release);

  int width_, height_;
  std::vector<InputEvent> pending_;
  std::vector<int64_t> fingers_;  // index = finger id the game sees; -1 free
};

}  // namespace engine
