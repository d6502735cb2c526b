/*
 * Converts points between a rectangle's own units, the world and screen pixels. The forward path
 * applies the rectangle's local-to-world matrix and then that of its outermost canvas, or no
 * further change without a canvas. The way back inverts the combined matrix, and the world-point
 * and containment queries build on it and pass on its failure.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

glm::mat4 WorldToScreen(const SceneObject* object) {
  Canvas* canvas = RectTransformUtility::RootCanvas(object);
  return canvas ? canvas->WorldToScreen() : glm::mat4(1.0f);
}

// A scale of zero on an axis makes the determinant 0, which leaves no inverse. The finite check
// also refuses matrices spoiled by NaN or infinity.
bool Invertible(const glm::mat4& m) {
  float d = glm::determinant(m);
  return std::isfinite(d) && std::abs(d) > 1e-12f;
}

}  // namespace

Canvas* RectTransformUtility::RootCanvas(const SceneObject* object) {
  Canvas* root = nullptr;
  // The walk goes on to the top instead of stopping at the first canvas, so an outer one replaces
  // a nested one.
  for (const SceneObject* o = object; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

glm::mat4 RectTransformUtility::LocalToScreen(const RectTransform& rect) {
  // Applied right to left: own units to world, then world to pixels.
  return WorldToScreen(rect.gameObject()) * rect.LocalToWorld();
}

Vec2 RectTransformUtility::WorldToScreenPoint(const RectTransform& anyInCanvas, Vec3 world) {
  return Vec2(WorldToScreen(anyInCanvas.gameObject()) * glm::vec4(world, 1));
}

Vec2 RectTransformUtility::ScreenPosition(const RectTransform& rect) {
  return Vec2(LocalToScreen(rect) * glm::vec4(0, 0, 0, 1));
}

void RectTransformUtility::GetScreenCorners(const RectTransform& rect, Vec2 corners[4]) {
  glm::mat4 m = LocalToScreen(rect);
  Vec2 min = rect.rectMin(), size = rect.rectSize();
  const Vec2 local[4] = {min, {min.x + size.x, min.y}, min + size, {min.x, min.y + size.y}};
  for (int i = 0; i < 4; ++i) corners[i] = Vec2(m * glm::vec4(local[i], 0, 1));
}

// On false, local is left unwritten, so callers must test the result before reading it.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vec2 screen, Vec2* local) {
  glm::mat4 m = LocalToScreen(rect);
  if (!Invertible(m)) return false;
  *local = Vec2(glm::inverse(m) * glm::vec4(screen, 0, 1));
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vec2 screen, Vec3* world) {
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, &local)) return false;
  *world = rect.TransformPoint({local, 0});
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, &local) &&
         ContainsLocalPoint(rect, local);
}

bool RectTransformUtility::ContainsLocalPoint(const RectTransform& rect, Vec2 local) {
  Vec2 min = rect.rectMin(), max = min + rect.rectSize();
  // Own units count from the pivot, so a width of 100 with pivot 0.5 covers x from -50 to 50.
  return local.x >= min.x && local.y >= min.y && local.x <= max.x && local.y <= max.y;
}

}  // namespace engine
