/*
 * Gives visible elements checked access to their rectangle, their common stored fields and the
 * mapping of a rectangle's corners to the screen.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  SceneObject* o = gameObject();
  return o && o->isRect() ? static_cast<RectTransform*>(o->transform()) : nullptr;
}

void Graphic::Reflect(FieldVisitor& v) {
  Field(v, "color", color);
  Field(v, "raycastTarget", raycastTarget);
}

void Graphic::SetCorners(UiDrawItem& item, const glm::mat4& toScreen, Vec2 min, Vec2 size) {
  // Runs around the edge from min: min (0, 0) with size (4, 2) gives (0, 0), (4, 0), (4, 2), (0,
  // 2).
  const Vec2 local[4] = {min, {min.x + size.x, min.y}, min + size, {min.x, min.y + size.y}};
  for (int i = 0; i < 4; ++i) item.corners[i] = Vec2(toScreen * glm::vec4(local[i], 0, 1));
}

}  // namespace engine
