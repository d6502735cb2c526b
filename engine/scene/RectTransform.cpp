#include "engine/scene/RectTransform.h"

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Layout asks for the parent's rect at every level, many times a frame: the
// object's kind, fixed when it is made, answers without a dynamic cast.
const RectTransform* ParentRect(const Transform& t) {
  const Transform* parent = t.parent();
  return parent && parent->gameObject()->isRect() ? static_cast<const RectTransform*>(parent)
                                                  : nullptr;
}

// The point of the parent's rect that the anchored position is measured
// from: the anchors' box interpolated at the pivot, relative to the parent's
// pivot.
Vec2 AnchorReference(const RectTransform& r, const RectTransform& parent, Vec2 parentSize) {
  const Vec2 parentMin = -parent.pivot * parentSize;  // its rectMin()
  Vec2 anchorMinPos = parentMin + r.anchorMin * parentSize;
  Vec2 anchorMaxPos = parentMin + r.anchorMax * parentSize;
  return anchorMinPos + (anchorMaxPos - anchorMinPos) * r.pivot;
}

Vec2 AnchorReference(const RectTransform& r) {
  const RectTransform* parent = ParentRect(r);
  return parent ? AnchorReference(r, *parent, parent->rectSize()) : Vec2(0, 0);
}

Vec2 SizeIn(const RectTransform& r, Vec2 parentSize) {
  return (r.anchorMax - r.anchorMin) * parentSize + r.sizeDelta;
}
}  // namespace

// Asking each level for its parent's size walked up to the top again, for
// every level: a deep interface paid the square of its depth.
void RectTransform::WorkOutWorld() const {
  WorkOutWorldAndSize();
}

Vec2 RectTransform::WorkOutWorldAndSize() const {
  const Transform* above = parent();
  const RectTransform* parentRect = ParentRect(*this);
  const Vec2 parentSize = parentRect ? parentRect->WorkOutWorldAndSize() : Vec2(0, 0);
  const Vec2 at = (parentRect ? AnchorReference(*this, *parentRect, parentSize) : Vec2(0, 0)) +
                  anchoredPosition;
  const glm::mat4 local = LocalMatrixAt({at.x, at.y, localZ});
  world_ = !above ? local : (parentRect ? parentRect->world_ : above->LocalToWorld()) * local;
  return SizeIn(*this, parentSize);
}

Vec2 RectTransform::ParentSize() const {
  const RectTransform* parent = ParentRect(*this);
  return parent ? parent->rectSize() : Vec2(0, 0);
}

Vec2 RectTransform::rectSize() const {
  return SizeIn(*this, ParentSize());
}

Vec2 RectTransform::rectMin() const {
  return -pivot * rectSize();
}

Vec3 RectTransform::localPosition() const {
  Vec2 p = AnchorReference(*this) + anchoredPosition;
  return {p.x, p.y, localZ};
}

void RectTransform::SetLocalPosition(Vec3 p) {
  anchoredPosition = Vec2(p) - AnchorReference(*this);
  localZ = p.z;
  WorldChanged();
}

Vec2 RectTransform::offsetMin() const {
  return anchoredPosition - sizeDelta * pivot;
}
Vec2 RectTransform::offsetMax() const {
  return anchoredPosition + sizeDelta * (Vec2(1) - pivot);
}

void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 offset = v - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += offset * (Vec2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  int a = axis == 0 ? 0 : 1;
  sizeDelta[a] = size - ParentSize()[a] * (anchorMax[a] - anchorMin[a]);
}

void RectTransform::CopyFrom(const Transform& other) {
  Transform::CopyFrom(other);
  if (auto* rect = dynamic_cast<const RectTransform*>(&other)) {
    anchorMin = rect->anchorMin;
    anchorMax = rect->anchorMax;
    pivot = rect->pivot;
    anchoredPosition = rect->anchoredPosition;
    sizeDelta = rect->sizeDelta;
    localZ = rect->localZ;
  }
}

}  // namespace engine
