/*
 * Builds shapes as a distance function paired with a bounding box. The basic makers capture their
 * parameters in a lambda, and the combining functions move the distance functions of their inputs
 * into a new one, so a composed shape is a tree evaluated for each point. The distances never
 * consult the boxes, so a change to one has to be matched in the other.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.f;

float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

// Projects p onto the line and clamps to the ends: for a = (0, 0), b = (10, 0), p = (13, 4), t is
// cut from 1.3 to 1 and the distance is 5. A zero-length segment counts as the point a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = Dot(ab, ab);
  float t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.f, 1.f) : 0.f;
  return Length(ap - ab * t);
}

Box BoundsOf(const std::vector<Vec2>& points, float margin) {
  // Starts inside out, so the first point sets all four sides; an empty list leaves it inverted.
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 p : points) {
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
  }
  return {b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin};
}

Box Merge(Box a, Box b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

float Length(Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

Vec2 Rotate(Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}

Shape Circle(Vec2 center, float radius) {
  return {[=](Vec2 p) { return Length(p - center) - radius; },
          {center.x - radius, center.y - radius, center.x + radius, center.y + radius}};
}

Shape Ellipse(Vec2 center, Vec2 radii) {
  // The usual first-order estimate; exact enough for edge smoothing.
  return {[=](Vec2 p) {
            Vec2 q = p - center;
            // k0 is 1 on the outline and smaller inside, and k1 brings the result back to pixels.
            // With radii 10 and 5 and a point 20 to the right, k0 = 2, k1 = 0.2 and the result is
            // 10.
            float k0 = Length({q.x / radii.x, q.y / radii.y});
            float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
            // At the center the formula would be 0 / 0; the nearest edge is the smaller radius
            // away.
            if (k1 <= 0) return -std::min(radii.x, radii.y);
            return k0 * (k0 - 1.f) / k1;
          },
          {center.x - radii.x, center.y - radii.y, center.x + radii.x, center.y + radii.y}};
}

Shape RoundRect(Vec2 center, Vec2 halfSize, float cornerRadius) {
  float r = std::min({cornerRadius, halfSize.x, halfSize.y});
  return {
      [=](Vec2 p) {
        // Folds the point into one quadrant, measured from the center of the corner arc. For half
        // size (10, 6) and r = 2 the middle gives q = (-8, -4) and a distance of -4 - 2 = -6.
        Vec2 q{std::fabs(p.x - center.x) - halfSize.x + r,
               std::fabs(p.y - center.y) - halfSize.y + r};
        Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - r;
      },
      {center.x - halfSize.x, center.y - halfSize.y, center.x + halfSize.x, center.y + halfSize.y}};
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
  return Stroke({a, b}, radius * 2);
}

Shape Stroke(std::vector<Vec2> points, float width) {
  float half = width / 2;
  // Has to be worked out before points is moved into the lambda.
  Box bounds = BoundsOf(points, half);
  return {[points = std::move(points), half](Vec2 p) {
            float best = 1e9f;
            // A single point has no segment to measure, so it is drawn as a dot.
            if (points.size() == 1) return Length(p - points[0]) - half;
            for (size_t i = 0; i + 1 < points.size(); ++i)
              best = std::min(best, SegmentDistance(p, points[i], points[i + 1]));
            return best - half;
          },
          bounds};
}

Shape Polygon(std::vector<Vec2> points) {
  Box bounds = BoundsOf(points, 0);
  return {[points = std::move(points)](Vec2 p) {
            float best = 1e9f;
            bool inside = false;
            // j trails i and starts at the last point, which closes the outline.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
              Vec2 a = points[j], b = points[i];
              best = std::min(best, SegmentDistance(p, a, b));
              // Flips for each edge that a ray towards +x crosses. Using > on both ends counts a
              // shared corner once and skips level edges, so the division is never by zero.
              if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            }
            return inside ? -best : best;
          },
          bounds};
}

Shape Star(Vec2 center, float outer, float inner, int tips, float turn) {
  std::vector<Vec2> points;
  for (int i = 0; i < tips * 2; ++i) {
    // Begins straight up and alternates outer and inner points; five tips give ten points, 36
    // degrees apart.
    float angle = (-90.f + turn + 180.f * float(i) / float(tips)) * kDegrees;
    float r = i % 2 == 0 ? outer : inner;
    points.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * r);
  }
  return Polygon(std::move(points));
}

std::vector<Vec2> ArcPoints(Vec2 center, Vec2 radii, float fromDegrees, float toDegrees,
                            int steps) {
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i) {
    float angle = (fromDegrees + (toDegrees - fromDegrees) * float(i) / float(steps)) * kDegrees;
    points.push_back(center + Vec2{std::cos(angle) * radii.x, std::sin(angle) * radii.y});
  }
  return points;
}

Shape Union(Shape a, Shape b) {
  Box bounds = Merge(a.bounds, b.bounds);
  return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
            return std::min(a(p), b(p));
          },
          bounds};
}

Shape Intersect(Shape a, Shape b) {
  // Boxes that do not overlap give an inverted box, with x0 > x1 or y0 > y1.
  Box bounds{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
             std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
  return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
            return std::max(a(p), b(p));
          },
          bounds};
}

Shape Subtract(Shape a, Shape b) {
  // Cutting only takes away, so the box of a still encloses the result.
  Box bounds = a.bounds;
  return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
            return std::max(a(p), -b(p));
          },
          bounds};
}

Shape Grow(Shape s, float amount) {
  Box b = s.bounds;
  return {[d = std::move(s.distance), amount](Vec2 p) { return d(p) - amount; },
          {b.x0 - amount, b.y0 - amount, b.x1 + amount, b.y1 + amount}};
}

Shape Moved(Shape s, Vec2 offset) {
  Box b = s.bounds;
  // The point is shifted the opposite way, which moves the shape by offset.
  return {[d = std::move(s.distance), offset](Vec2 p) { return d(p - offset); },
          {b.x0 + offset.x, b.y0 + offset.y, b.x1 + offset.x, b.y1 + offset.y}};
}

Shape Rotated(Shape s, Vec2 pivot, float degrees) {
  float radians = degrees * kDegrees;
  Box b = s.bounds;
  // All four corners are turned and boxed again, since two would not do. The new box can be loose,
  // but it still encloses the shape: a 10 by 10 box turned by 45 degrees becomes about 14 wide.
  std::vector<Vec2> corners{{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}};
  for (Vec2& c : corners) c = pivot + Rotate(c - pivot, radians);
  return {[d = std::move(s.distance), pivot, radians](Vec2 p) {
            return d(pivot + Rotate(p - pivot, -radians));
          },
          BoundsOf(corners, 0)};
}

}  // namespace artgen
