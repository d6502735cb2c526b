#pragma once
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Sprite;

// A sprite drawn at its object's world pose (rotation and scale included),
// placed by the sprite's pivot and sized by its pixels per unit, tinted.
// Tiled, it repeats the sprite over an area of `size` world units (floors),
// cutting the last row and column.
class SpriteRenderer final : public Renderer {
  RB_COMPONENT(SpriteRenderer)
 public:
  enum class DrawMode { Simple = 0, Tiled = 1 };

  const Sprite* sprite = nullptr;  // none: nothing drawn
  Color color = Color::White();
  bool flipX = false;  // mirrored about the pivot
  bool flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  Vec2 size{1, 1};  // tiled area in local units, placed by the sprite's pivot

  void AppendGeometry(DrawList& list, const RenderView& view, SortKey key) override;
  void Reflect(FieldVisitor& v) override;

 private:
  // One quad of local corners lo..hi showing the region's part from..to.
  void AppendQuad(DrawList& list, const RenderView& view, SortKey key, const glm::mat4& toWorld,
                  Vec2 lo, Vec2 hi, Vec2 from, Vec2 to);
  void AppendTiles(DrawList& list, const RenderView& view, SortKey key, const glm::mat4& toWorld);
};

}  // namespace engine
