#pragma once
#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;
class SceneObject;

// Conversions between interface rectangles, the world and the screen
// (pixels, origin bottom-left). An element outside any canvas counts its
// world units as pixels.
struct RectTransformUtility {
  // The outermost canvas above (or on) an object, or null.
  static Canvas* RootCanvas(const SceneObject* object);
  // The rect's own units (origin at its pivot) to screen pixels.
  static glm::mat4 LocalToScreen(const RectTransform& rect);
  static Vec2 WorldToScreenPoint(const RectTransform& anyInCanvas, Vec3 world);
  // The screen position of the rect's pivot.
  static Vec2 ScreenPosition(const RectTransform& rect);
  // Corners counter-clockwise from the bottom-left.
  static void GetScreenCorners(const RectTransform& rect, Vec2 corners[4]);
  // The point in the rect's own units; false when the rect is degenerate.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                 Vec2* local);
  // The world point on the rect's plane shown at a screen point.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                 Vec3* world);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen);
  // A point in the rect's own units lies inside it (edges included).
  static bool ContainsLocalPoint(const RectTransform& rect, Vec2 local);
};

}  // namespace engine
