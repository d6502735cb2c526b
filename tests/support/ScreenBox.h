#pragma once
#include <glm/glm.hpp>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

// The screen rectangle an interface element covers, pixels from the
// bottom-left, for layout checks on whole screens.
struct ScreenBox {
  engine::Vec2 min{0, 0}, max{0, 0};

  // The bounds of the element's four screen corners; empty for an object
  // that is no rectangle.
  static ScreenBox Of(const engine::SceneObject* object) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(object->transform());
    if (!rect) return {};
    engine::Vec2 corners[4];
    engine::RectTransformUtility::GetScreenCorners(*rect, corners);
    ScreenBox b{corners[0], corners[0]};
    for (const engine::Vec2& c : corners) {
      b.min = glm::min(b.min, c);
      b.max = glm::max(b.max, c);
    }
    return b;
  }
  // Elements placed a hair apart may touch by a fraction of a pixel.
  ScreenBox Shrunk(float pixels) const { return {min + pixels, max - pixels}; }
  bool Overlaps(const ScreenBox& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};
