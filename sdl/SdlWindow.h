#pragma once
#include <memory>
#include <string>
#include <utility>

#include "sdl/SdlHandles.h"

namespace engine {

// The game's resizable desktop (or phone) window. Creating it starts SDL's
// video; destroying it stops it again.
class SdlWindow {
 public:
  // Null with *error set when there is no display. A size larger than the
  // display shrinks to fit, keeping its shape.
  static std::unique_ptr<SdlWindow> Create(const std::string& title, int width, int height,
                                           std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* native() const { return window_.get(); }
  // The drawable size in pixels.
  void Size(int* width, int* height) const;

 private:
  explicit SdlWindow(WindowPtr window) : window_(std::move(window)) {}
  WindowPtr window_;
};

}  // namespace engine
