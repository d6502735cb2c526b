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
Vec2 AnchorReference(const RectTransform& r) {
  const RectTransform* parent = ParentRect(r);
  if (!parent) return {0, 0};
  const Vec2 size = parent->rectSize();
  const Vec2 parentMin = -parent->pivot * size;  // its rectMin(), without a second walk up
  Vec2 anchorMinPos = parentMin + r.anchorMin * size;
  Vec2 anchorMaxPos = parentMin + r.anchorMax * size;
  return anchorMinPos + (anchorMaxPos - anchorMinPos) * r.pivot;
}
}  // namespace

Vec2 RectTransform::ParentSize() const {
  const RectTransform* parent = ParentRect(*this);
  return parent ? parent->rectSize() : Vec2(0, 0);
}

Vec2 RectTransform::rectSize() const {
  return (anchorMax - anchorMin) * ParentSize() + sizeDelta;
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
