#pragma once
#include <array>
#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct ContactPoint2D {
  Vec2 point{0, 0};
  Vec2 normal{0, 0};  // points from the other collider towards the receiver's
};

// The points of one contact, kept in place: Box2D reports at most two, and
// contacts begin too often for a heap list each.
class ContactPoints {
 public:
  static constexpr size_t kCapacity = 2;

  // Points beyond the capacity are dropped.
  void push_back(ContactPoint2D p) {
    if (count_ < kCapacity) points_[count_++] = p;
  }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const ContactPoint2D& operator[](size_t i) const { return points_[i]; }
  const ContactPoint2D* begin() const { return points_.data(); }
  const ContactPoint2D* end() const { return points_.data() + count_; }

 private:
  std::array<ContactPoint2D, kCapacity> points_{};
  size_t count_ = 0;
};

// What a solid contact reports to the components on one side of it. As in
// the engines the game was first written for, `collider` is the other side's
// collider and `otherCollider` the receiver's own.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;   // the other side's body, if any
  SceneObject* gameObject = nullptr;  // the other side's object
  ContactPoints contacts;             // empty when the contact ends
  Vec2 relativeVelocity{0, 0};        // other side's velocity minus own
};

}  // namespace engine
