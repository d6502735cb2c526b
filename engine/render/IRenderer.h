#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

struct Texture;

// A drawing backend: the GPU window or the software renderer on an
// offscreen surface (both in sdl/). Headless runs have none.
class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void BeginFrame(const Color& clear) = 0;
  virtual void Draw(const DrawList& list) = 0;
  virtual void Present() = 0;
  // Writes the last finished frame as a PNG file; false when it cannot,
  // with the reason in error when one is asked for (else in the log).
  virtual bool Capture(const std::string& path, std::string* error = nullptr) = 0;
  // The backend's own texture for an asset, loaded on first use and kept;
  // null when its file cannot be read.
  virtual void* TextureFor(const Texture* texture) = 0;
};

}  // namespace engine
