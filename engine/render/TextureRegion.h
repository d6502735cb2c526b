#pragma once
#include "engine/core/Math.h"

namespace engine {

struct Sprite;

// A sprite's rectangle in texture coordinates (0..1 from the top-left).
// A sprite without a sized texture covers the whole texture.
struct TextureRegion {
  float left = 0, top = 0, right = 1, bottom = 1;

  static TextureRegion Of(const Sprite& sprite);
  Vec2 BottomLeft() const { return {left, bottom}; }
  Vec2 BottomRight() const { return {right, bottom}; }
  Vec2 TopRight() const { return {right, top}; }
  Vec2 TopLeft() const { return {left, top}; }
  // A point of the region from fractions measured from its bottom-left.
  Vec2 At(Vec2 fraction) const {
    return {left + (right - left) * fraction.x, bottom + (top - bottom) * fraction.y};
  }
};

}  // namespace engine
