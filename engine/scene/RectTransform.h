#pragma once
#include "engine/scene/Transform.h"

namespace engine {

// A rectangle placed in its parent rectangle: anchors and pivot in [0, 1],
// the anchored position of the pivot relative to the anchor reference point
// (the anchors' box interpolated at the pivot), and the size delta. The
// local position and the size are derived on demand, so they always follow
// the parent's current size; a parent that is no rectangle counts as size 0.
class RectTransform final : public Transform {
 public:
  using Transform::Transform;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  float localZ = 0;

  Vec3 localPosition() const override;
  void SetLocalPosition(Vec3 p) override;  // rewrites anchoredPosition

  Vec2 rectSize() const;  // width and height in own units
  Vec2 ParentSize() const;
  // Lower-left corner of the rect relative to the pivot, in own units.
  Vec2 rectMin() const;

  // Offsets of the lower-left and upper-right corners from their anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // axis 0 = width, 1 = height.
  void SetSizeWithCurrentAnchors(int axis, float size);

  void CopyFrom(const Transform& other) override;

 protected:
  bool KeepsWorld() const override { return false; }
  void WorkOutWorld() const override;

 private:
  // The world matrix into world_ and the size, from the rects above, each
  // worked out once on the way down.
  Vec2 WorkOutWorldAndSize() const;
};

}  // namespace engine
