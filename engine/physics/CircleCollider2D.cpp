#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::Reflect(FieldVisitor& v) {
  Collider2D::Reflect(v);
  Field(v, "radius", radius);
}

void CircleCollider2D::BuildGeometry(const detail::Affine2& toBody,
                                     detail::ColliderGeometry& out) const {
  // A scaled circle stays a circle, sized by its larger axis.
  float scale = std::max(glm::length(toBody.linear[0]), glm::length(toBody.linear[1]));
  out.kind = detail::ColliderGeometry::Kind::Circle;
  out.points.assign(1, toBody.Apply(offset));
  out.radius = std::abs(radius) * scale;
}

}  // namespace engine
