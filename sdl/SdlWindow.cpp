#include "sdl/SdlWindow.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int width, int height,
                                             std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!w) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(w));
}

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Size(int* width, int* height) const {
  SDL_GetWindowSize(window_, width, height);
}

}  // namespace engine
