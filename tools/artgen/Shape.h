#pragma once
// Shapes as signed distance functions in picture pixels (negative inside,
// y grows downwards) with a bounding box. Edges are anti-aliased from the
// distance, and outlines come from growing a shape.
#include <functional>
#include <vector>

namespace artgen {

struct Vec2 {
  float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
  return {a.x * s, a.y * s};
}
float Length(Vec2 v);
Vec2 Rotate(Vec2 v, float radians);
Vec2 Lerp(Vec2 a, Vec2 b, float t);

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Shape {
  std::function<float(Vec2)> distance;
  Box bounds;
};

Shape Circle(Vec2 center, float radius);
Shape Ellipse(Vec2 center, Vec2 radii);
Shape RoundRect(Vec2 center, Vec2 halfSize, float cornerRadius);
Shape Capsule(Vec2 a, Vec2 b, float radius);
// A stroke along the points with round joins and caps.
Shape Stroke(std::vector<Vec2> points, float width);
// Any simple polygon, either winding.
Shape Polygon(std::vector<Vec2> points);
Shape Star(Vec2 center, float outer, float inner, int tips, float turn = 0);
// Points on an elliptic arc; angles in degrees, 0 = +x, 90 = down.
std::vector<Vec2> ArcPoints(Vec2 center, Vec2 radii, float fromDegrees, float toDegrees,
                            int steps = 24);

Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Grow(Shape s, float amount);  // negative shrinks
Shape Moved(Shape s, Vec2 offset);
Shape Rotated(Shape s, Vec2 pivot, float degrees);

}  // namespace artgen
