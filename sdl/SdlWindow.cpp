#include "sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// A portrait window of 720x1280 is taller than most desktops: scale the
// requested size down, keeping its shape, until it fits the usable area.
void FitToDisplay(int* width, int* height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  double scale = std::min({1.0, 0.95 * usable.w / *width, 0.95 * usable.h / *height});
  *width = int(*width * scale);
  *height = int(*height * scale);
}

// Drivers that draw nowhere: a window on one of them would run unseen.
bool ShowsNothing(const char* driver) {
  for (const char* name : {"offscreen", "dummy", "evdev"})
    if (SDL_strcasecmp(driver, name) == 0) return true;
  return false;
}

// Video on a driver that shows a window. SDL would fall back to its
// offscreen driver when there is no display; a driver named in
// SDL_VIDEODRIVER is taken as asked.
bool StartVideo(std::string* error) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    if (error) *error = std::string("cannot start video: ") + SDL_GetError();
    return false;
  }
  std::string tried;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (ShowsNothing(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    tried += (tried.empty() ? "" : ", ") + std::string(driver);
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (error)
    *error = "cannot start video: no display found" +
             (tried.empty() ? std::string() : " (tried " + tried + ")");
  return false;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int width, int height,
                                             std::string* error) {
  if (!StartVideo(error)) return nullptr;
  FitToDisplay(&width, &height);
  WindowPtr w(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN));
  if (!w) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(w)));
}

SdlWindow::~SdlWindow() {
  window_.reset();  // the window goes before the video it lives in
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Size(int* width, int* height) const {
  SDL_GetWindowSize(window_.get(), width, height);
}

}  // namespace engine
