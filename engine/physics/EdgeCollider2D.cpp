/*
 * Maps each polyline point, shifted by the offset, into the body's frame, keeping their order
 * because neighbouring points form the segments.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::Reflect(FieldVisitor& v) {
  Collider2D::Reflect(v);
  Field(v, "points", points);
}

void EdgeCollider2D::BuildGeometry(const detail::Affine2& toBody,
                                   detail::ColliderGeometry& out) const {
  out.kind = detail::ColliderGeometry::Kind::Segments;
  out.points.clear();
  for (Vec2 p : points) out.points.push_back(toBody.Apply(offset + p));
}

}  // namespace engine
