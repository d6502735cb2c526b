/*
 * Passes a collider's enabling, disabling and destruction on to the world's physics service, and
 * answers queries from the link that service fills in. The box and point queries read the Box2D
 * fixtures directly, so they see the shape as last synchronised.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Null when linked to a static body; the parents are searched just while no link exists yet.
  if (link_.attached()) return link_.rigidbody;
  return PhysicsWorld::NearestRigidbody(gameObject());
}

Bounds Collider2D::bounds() const {
  Bounds result;
  if (link_.fixtures.empty()) {
    result.center = transform()->position();
    return result;
  }
  // The box starts inside out, so the first part sets both corners.
  b2Vec2 lo(b2_maxFloat, b2_maxFloat), hi(-b2_maxFloat, -b2_maxFloat);
  for (b2Fixture* f : link_.fixtures) {
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      b2AABB part;
      f->GetShape()->ComputeAABB(&part, f->GetBody()->GetTransform(), child);
      lo = b2Min(lo, part.lowerBound);
      hi = b2Max(hi, part.upperBound);
    }
  }
  b2AABB box;
  box.lowerBound = lo;
  box.upperBound = hi;
  b2Vec2 c = box.GetCenter(), e = box.GetExtents();
  result.center = {c.x, c.y, 0};
  // Extents are half sizes: x from 1 to 4 gives centre 2.5, extent 1.5 and size 3.
  result.size = {2 * e.x, 2 * e.y, 0};
  return result;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  auto* physics = gameObject() ? world().Service<PhysicsWorld>() : nullptr;
  return physics && physics->IsTouching(this, other);
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  return std::any_of(link_.fixtures.begin(), link_.fixtures.end(), [point](b2Fixture* f) {
    return f->TestPoint({point.x, point.y});
  });
}

void Collider2D::OnEnable() {
  if (auto* physics = world().Service<PhysicsWorld>()) physics->AddCollider(this);
}

void Collider2D::OnDisable() {
  if (auto* physics = world().Service<PhysicsWorld>()) physics->RemoveCollider(this);
}

void Collider2D::OnDestroy() {
  if (auto* physics = world().Service<PhysicsWorld>()) physics->ForgetCollider(this);
}

void Collider2D::Reflect(FieldVisitor& v) {
  Field(v, "isTrigger", isTrigger);
  Field(v, "offset", offset);
}

}  // namespace engine
