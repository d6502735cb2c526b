#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct ContactPoint2D {
  Vec2 point{0, 0};
  Vec2 normal{0, 0};  // points from the other collider towards the receiver's
};

// What a solid contact reports to the components on one side of it. As in
// the engines the game was first written for, `collider` is the other side's
// collider and `otherCollider` the receiver's own.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;      // the other side's body, if any
  SceneObject* gameObject = nullptr;     // the other side's object
  std::vector<ContactPoint2D> contacts;  // empty when the contact ends
  Vec2 relativeVelocity{0, 0};           // other side's velocity minus own
};

}  // namespace engine
