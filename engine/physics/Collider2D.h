#pragma once
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsState.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody2D;

// A shape on a scene object. It is a fixture of the nearest live
// Rigidbody2D on its object or its ancestors, or else of a static body that
// follows its object. Enabling and disabling go through
// Component::SetEnabled; contacts end with exit callbacks when it is
// disabled or its object deactivated. Layer and trigger changes apply at
// the next physics step.
class Collider2D : public Component {
  RB_ABSTRACT_COMPONENT(Collider2D)
 public:
  bool isTrigger = false;
  Vec2 offset{0, 0};  // in the object's local space

  Collider2D* AsCollider2D() override { return this; }

  Rigidbody2D* attachedRigidbody() const;
  // World box around the shape as the physics world holds it.
  Bounds bounds() const;
  bool IsTouching(const Collider2D* other) const;
  bool OverlapPoint(Vec2 point) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(FieldVisitor& v) override;

  // The outline in the frame of the body, given the map from the object's
  // local space to that frame.
  virtual void BuildGeometry(const detail::Affine2& toBody,
                             detail::ColliderGeometry& out) const = 0;

 private:
  friend class PhysicsWorld;
  detail::ColliderLink link_;
};

}  // namespace engine
