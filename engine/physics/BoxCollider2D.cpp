/*
 * Turns a box's size and offset into one four-cornered polygon in its body's frame.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::Reflect(FieldVisitor& v) {
  Collider2D::Reflect(v);
  Field(v, "size", size);
}

void BoxCollider2D::BuildGeometry(const detail::Affine2& toBody,
                                  detail::ColliderGeometry& out) const {
  Vec2 half = size * 0.5f;
  out.kind = detail::ColliderGeometry::Kind::Polygon;
  out.points.clear();
  out.pieces.assign(1, 4);
  // Counter-clockwise from the lower left: size {2, 1} gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1,
  // 0.5) around the offset.
  for (Vec2 corner :
       {Vec2(-half.x, -half.y), Vec2(half.x, -half.y), Vec2(half.x, half.y), Vec2(-half.x, half.y)})
    out.points.push_back(toBody.Apply(offset + corner));
}

}  // namespace engine
