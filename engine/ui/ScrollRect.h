#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
class SceneObject;

// A viewport (its own rectangle) over a larger content rectangle. A drag
// moves the content with the finger, a release lets it glide on and slow
// down, the wheel steps it; it never shows past the content's ends. Pair it
// with a RectMask2D so what lies outside the viewport is hidden.
class ScrollRect final : public Component {
  RB_COMPONENT(ScrollRect)
 public:
  SceneObject* content = nullptr;  // a rectangle below the viewport
  bool horizontal = true;
  bool vertical = false;
  bool inertia = true;
  // The share of the glide's speed left after one second.
  float decelerationRate = 0.135f;
  // Interface units moved by one wheel notch.
  float scrollSensitivity = 60;

  // Screen-pixel moves of a drag; EndDrag lets the content glide on.
  void BeginDrag();
  void Drag(Vec2 screenDelta);
  void EndDrag();
  void Scroll(Vec2 wheel);
  Vec2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }

  void LateUpdate() override;
  void Reflect(FieldVisitor& v) override;

 private:
  // Moves the content by interface units, kept inside its ends.
  void MoveBy(Vec2 delta);
  RectTransform* ContentRect() const;
  // Screen pixels per interface unit of the content.
  Vec2 PixelsPerUnit(const RectTransform& rect) const;
  Vec2 velocity_{0, 0};  // interface units per second
  Vec2 dragMoved_{0, 0};
  bool dragging_ = false;
};

}  // namespace engine
