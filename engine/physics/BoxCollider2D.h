/*
 * A rectangular collider centred on its offset, with its size measured in local space, before
 * scaling.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
  RB_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};

  void Reflect(FieldVisitor& v) override;
  void BuildGeometry(const detail::Affine2& toBody, detail::ColliderGeometry& out) const override;
};

}  // namespace engine
