/*
 * A round collider centred on its offset, with its radius in local units, before scaling.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
  RB_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;

  void Reflect(FieldVisitor& v) override;
  void BuildGeometry(const detail::Affine2& toBody, detail::ColliderGeometry& out) const override;
};

}  // namespace engine
