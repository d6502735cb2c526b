#pragma once
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

// One camera's mapping from world points to target pixels (top-left
// origin), and the sort key of what it draws.
struct RenderView {
  Vec2 center{0, 0};        // world point at the middle of the picture
  float pixelsPerUnit = 1;  // world units to pixels
  Vec2 halfSize{0, 0};      // half the picture in pixels
  int cameraDepth = 0;

  static RenderView Of(const Camera& camera);
  Vec2 ToPixels(Vec3 world) const {
    return {halfSize.x + (world.x - center.x) * pixelsPerUnit,
            halfSize.y - (world.y - center.y) * pixelsPerUnit};
  }
  // Whether a shape with these pixel points can touch the picture, for
  // skipping what lies wholly outside it.
  bool Sees(const Vec2* pixels, size_t count) const;
  SortKey Key(int layer, int order) const { return {cameraDepth, layer, order}; }
};

}  // namespace engine
