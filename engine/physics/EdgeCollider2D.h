#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open polyline of two-sided segments, for walls. Repeat the first point
// at the end to close a ring (the round arena wall).
class EdgeCollider2D final : public Collider2D {
  RB_COMPONENT(EdgeCollider2D)
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

  void Reflect(FieldVisitor& v) override;
  void BuildGeometry(const detail::Affine2& toBody, detail::ColliderGeometry& out) const override;
};

}  // namespace engine
