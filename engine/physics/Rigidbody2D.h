#pragma once
#include "engine/physics/PhysicsState.h"
#include "engine/scene/Component.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// A 2D body. There is no gravity; velocities are set directly by the game.
// Writing the object's transform moves the body before the next step.
// Dynamic bodies are pushed back by solid colliders and their pose is
// written back to the transform after the step. Kinematic bodies meet
// everything but push nothing and are pushed by nothing. Static bodies only
// meet dynamic and kinematic ones.
class Rigidbody2D final : public Component {
  RB_COMPONENT(Rigidbody2D)
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  bool simulated = true;  // false: no contacts, no motion, no ray hits
  bool freezeRotation = false;

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  // The body's position as of the last step (the transform's until then).
  Vec2 position() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(FieldVisitor& v) override;

 private:
  friend class PhysicsWorld;
  Vec2 velocity_{0, 0};
  float angularVelocity_ = 0;
  detail::BodyLink link_;
};

}  // namespace engine
