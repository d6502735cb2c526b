/*
 * Turns an outline of points into convex pieces and hands them over in the body's frame.
 * BuildGeometry recuts only when points differ from the copy Cut saved, so a changed offset or
 * body frame costs just the transform. The pieces are indices into points, stored back to back,
 * with pieceSizes_ telling where each ends.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/b2_settings.h>

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

// Positive when o, a, b turn counter-clockwise, zero when they are in line: (0,0), (1,0), (0,1)
// gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vec2>& p) {
  float area2 = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()];
    area2 += a.x * b.y - a.y * b.x;
  }
  return area2 * 0.5f;
}

// Multiplying by sense lets one test serve both windings; corners in line give 0 and pass.
bool IsConvex(const std::vector<Vec2>& p, float sense) {
  for (size_t i = 0; i < p.size(); ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) * sense < 0) return false;
  return true;
}

bool InTriangle(Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

}  // namespace

void PolygonCollider2D::Reflect(FieldVisitor& v) {
  Collider2D::Reflect(v);
  Field(v, "points", points);
}

void PolygonCollider2D::Cut() const {
  cutPoints_ = points;
  pieceCorners_.clear();
  pieceSizes_.clear();
  // The caches are already cleared, so fewer than three points leave no pieces.
  if (points.size() < 3) return;
  float sense = SignedArea(points) >= 0 ? 1.0f : -1.0f;
  if (points.size() <= size_t(b2_maxPolygonVertices) && IsConvex(points, sense)) {
    pieceCorners_.resize(points.size());
    std::iota(pieceCorners_.begin(), pieceCorners_.end(), 0);
    pieceSizes_.push_back(int(points.size()));
    return;
  }
  // Ear clipping on the outline turned counter-clockwise.
  std::vector<int> left(points.size());
  std::iota(left.begin(), left.end(), 0);
  // Both the corner test and InTriangle below take counter-clockwise order as given.
  if (sense < 0) std::reverse(left.begin(), left.end());
  while (left.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < left.size() && !clipped; ++i) {
      int a = left[(i + left.size() - 1) % left.size()], b = left[i],
          c = left[(i + 1) % left.size()];
      if (Cross(points[a], points[b], points[c]) <= 0) continue;
      bool empty = true;
      // InTriangle counts its edges as inside, so a corner merely touching the candidate ear also
      // blocks it.
      for (int other : left)
        if (other != a && other != b && other != c &&
            InTriangle(points[other], points[a], points[b], points[c]))
          empty = false;
      if (!empty) continue;
      pieceCorners_.insert(pieceCorners_.end(), {a, b, c});
      pieceSizes_.push_back(3);
      left.erase(left.begin() + long(i));
      clipped = true;
    }
    if (!clipped) return;  // a crossing outline: keep what was cut
  }
  // Three corners remain: a concave outline of 4 ends as two triangles, sizes {3, 3}.
  pieceCorners_.insert(pieceCorners_.end(), left.begin(), left.end());
  pieceSizes_.push_back(3);
}

void PolygonCollider2D::BuildGeometry(const detail::Affine2& toBody,
                                      detail::ColliderGeometry& out) const {
  if (cutPoints_ != points) Cut();
  out.kind = detail::ColliderGeometry::Kind::Polygon;
  out.points.clear();
  for (int index : pieceCorners_)
    out.points.push_back(toBody.Apply(offset + points[size_t(index)]));
  out.pieces = pieceSizes_;
}

}  // namespace engine
