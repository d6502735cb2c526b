#pragma once
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Sprite;

// A sprite drawn at its object's world pose (rotation and scale included),
// placed by the sprite's pivot and sized by its pixels per unit, tinted.
class SpriteRenderer final : public Renderer {
  RB_COMPONENT(SpriteRenderer)
 public:
  const Sprite* sprite = nullptr;  // none: nothing drawn
  Color color = Color::White();
  bool flipX = false;  // mirrored about the pivot
  bool flipY = false;

  void AppendGeometry(DrawList& list, const RenderView& view, SortKey key) override;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
