#pragma once
// A region of a texture as the scene draws it.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Texture.h"

namespace engine {

struct Sprite {
  std::string name;
  const Texture* texture = nullptr;
  // Region in the texture in pixels, origin at the texture's top-left.
  int x = 0, y = 0, width = 0, height = 0;
  Vec2 pivot{0.5f, 0.5f};  // normalised, from the region's bottom-left
  float pixelsPerUnit = 100;
  Vec2 pixelSize() const { return {float(width), float(height)}; }
  Vec2 worldSize() const { return pixelSize() / pixelsPerUnit; }
};

}  // namespace engine
