/*
 * Derives the world-to-pixel mapping from a camera and tests shapes against the picture.
 */
#include "engine/render/RenderView.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

RenderView RenderView::Of(const Camera& camera) {
  RenderView view;
  Vec3 p = camera.transform()->position();
  view.center = {p.x, p.y};
  view.halfSize = {float(camera.pixelWidth()) / 2, float(camera.pixelHeight()) / 2};
  // Zero would divide by zero, so it counts as 1. A picture 1080 pixels high with size 5 gives 540
  // / 5 = 108 pixels per unit.
  float halfHeight = camera.orthographicSize != 0 ? camera.orthographicSize : 1.0f;
  view.pixelsPerUnit = view.halfSize.y / halfHeight;
  view.cameraDepth = camera.depth;
  return view;
}

bool RenderView::Sees(const Vec2* pixels, size_t count) const {
  if (count == 0) return false;
  // Tests the bounding box only, so a diagonal shape may pass while missing the picture.
  Vec2 lo = pixels[0], hi = pixels[0];
  for (size_t i = 1; i < count; ++i) {
    lo = glm::min(lo, pixels[i]);
    hi = glm::max(hi, pixels[i]);
  }
  return hi.x >= 0 && hi.y >= 0 && lo.x <= 2 * halfSize.x && lo.y <= 2 * halfSize.y;
}

}  // namespace engine
