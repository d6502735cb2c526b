/*
 * Converts a sprite's pixel rectangle into fractions of its texture's size, clamped to 0..1.
 */
#include "engine/render/TextureRegion.h"

#include <algorithm>

#include "engine/core/Sprite.h"

namespace engine {

TextureRegion TextureRegion::Of(const Sprite& sprite) {
  const Texture* t = sprite.texture;
  // Also keeps the divisions below from meeting a zero size.
  if (!t || t->width <= 0 || t->height <= 0 || sprite.width <= 0 || sprite.height <= 0) return {};
  // Pixel 32 of a 128 wide texture gives 0.25.
  auto u = [&](int x) { return std::clamp(float(x) / float(t->width), 0.0f, 1.0f); };
  auto v = [&](int y) { return std::clamp(float(y) / float(t->height), 0.0f, 1.0f); };
  return {u(sprite.x), v(sprite.y), u(sprite.x + sprite.width), v(sprite.y + sprite.height)};
}

}  // namespace engine
