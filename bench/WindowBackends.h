#pragma once
#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"
#include "sdl/SdlRenderer.h"
#include "sdl/SdlWindow.h"

// A window of that size with its renderer (GPU, or SDL's own where GL
// would draw on the CPU) and its glyph metrics, as the runner's windowed mode draws (no sound, no
// input). Without a display, `error` says why.
struct WindowBackends {
  WindowBackends(int width, int height)
      : window(engine::SdlWindow::Create("Ringblade bench", width, height, &error)) {
    if (window) renderer = engine::SdlRenderer::ForWindow(window->native(), &error);
    backends.renderer = renderer.get();
    backends.fonts = renderer ? &renderer->fonts() : nullptr;
  }

  std::string error;
  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::SdlRenderer> renderer;
  engine::RuntimeBackends backends;
};
