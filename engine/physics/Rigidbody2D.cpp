/*
 * Forwards velocity and position to the linked Box2D body when there is one, and otherwise falls
 * back on stored values or the transform. The enable, disable and destroy hooks register with
 * PhysicsWorld, if the world has that service.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Vec2 Rigidbody2D::velocity() const {
  if (!link_.body) return velocity_;
  b2Vec2 v = link_.body->GetLinearVelocity();
  return {v.x, v.y};
}

// The value is stored even with a body present, so velocity() has an answer while no body is
// linked.
void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (link_.body) link_.body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
  return link_.body ? link_.body->GetAngularVelocity() * math::kRad2Deg : angularVelocity_;
}

// Degrees outside, radians in Box2D: 180 is passed on as about 3.14, and angularVelocity()
// converts back.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (link_.body) link_.body->SetAngularVelocity(degreesPerSecond * math::kDeg2Rad);
}

Vec2 Rigidbody2D::position() const {
  if (link_.body) {
    b2Vec2 p = link_.body->GetPosition();
    return {p.x, p.y};
  }
  Vec3 p = transform()->position();
  return {p.x, p.y};
}

void Rigidbody2D::OnEnable() {
  if (auto* physics = world().Service<PhysicsWorld>()) physics->AddRigidbody(this);
}

void Rigidbody2D::OnDisable() {
  if (auto* physics = world().Service<PhysicsWorld>()) physics->RemoveRigidbody(this);
}

void Rigidbody2D::OnDestroy() {
  if (auto* physics = world().Service<PhysicsWorld>()) physics->ForgetRigidbody(this);
}

void Rigidbody2D::Reflect(FieldVisitor& v) {
  Field(v, "bodyType", bodyType);
  Field(v, "simulated", simulated);
  Field(v, "freezeRotation", freezeRotation);
}

}  // namespace engine
