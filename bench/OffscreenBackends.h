#pragma once
#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"
#include "sdl/SdlRenderer.h"

// A software renderer of that size with the system's glyph metrics, as the
// runner's offscreen mode draws, and the backends that hand both to a
// runtime. Without a renderer, `error` says why.
struct OffscreenBackends {
  OffscreenBackends(int width, int height)
      : renderer(engine::SdlRenderer::Offscreen(width, height, &error)) {
    backends.renderer = renderer.get();
    backends.fonts = renderer ? &renderer->fonts() : nullptr;
  }

  std::string error;
  std::unique_ptr<engine::SdlRenderer> renderer;
  engine::RuntimeBackends backends;
};
