#pragma once
#include <algorithm>
#include <glm/glm.hpp>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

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
  // The box a text's glyphs cover: its laid-out size (shrunk to its
  // rectangle when it shrinks to fit), placed by its alignment.
  static ScreenBox OfText(const engine::Text& text) {
    const auto& rect = *static_cast<const engine::RectTransform*>(text.gameObject()->transform());
    const engine::Vec2 size = rect.rectSize(), min = rect.rectMin();
    float w = text.preferredWidth(), h = text.preferredHeight();
    if (text.shrinkToFit) {
      const float fit = std::min({1.0f, w > 0 ? size.x / w : 1.0f, h > 0 ? size.y / h : 1.0f});
      w *= fit;
      h *= fit;
    }
    const float x = min.x + (size.x - w) * engine::HorizontalFraction(text.alignment);
    const float top =
        min.y + size.y - (size.y - h) * engine::VerticalFractionFromTop(text.alignment);
    const glm::mat4 m = engine::RectTransformUtility::LocalToScreen(rect);
    ScreenBox b;
    const engine::Vec2 corners[4] = {{x, top - h}, {x + w, top - h}, {x + w, top}, {x, top}};
    for (int i = 0; i < 4; ++i) {
      const engine::Vec2 p = engine::Vec2(m * glm::vec4(corners[i], 0, 1));
      b.min = i == 0 ? p : glm::min(b.min, p);
      b.max = i == 0 ? p : glm::max(b.max, p);
    }
    return b;
  }
  // Elements placed a hair apart may touch by a fraction of a pixel.
  ScreenBox Shrunk(float pixels) const { return {min + pixels, max - pixels}; }
  bool Overlaps(const ScreenBox& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};
