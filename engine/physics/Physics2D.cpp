/*
 * Forwards static queries to the physics service of the current world, which is looked up afresh
 * at each call, so no world pointer is kept between calls. With no current world, or one without
 * that service, a query answers with its empty value: no hits, false, null or 0. The versions that
 * fill a caller's list report its size after the query.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld* Current() {
  World* world = World::Current();
  return world ? world->Service<PhysicsWorld>() : nullptr;
}
}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                int32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  RaycastAll(origin, direction, distance, layerMask, hits);
  return hits;
}

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int32_t layerMask,
                          std::vector<RaycastHit2D>& out) {
  // Cleared here and not left to PhysicsWorld, because without a world the call below is skipped
  // and a reused list would still hold the hits of an earlier query.
  out.clear();
  if (PhysicsWorld* physics = Current())
    physics->RaycastAll(origin, direction, distance, layerMask, out);
  return int(out.size());
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int32_t layerMask) {
  PhysicsWorld* physics = Current();
  return physics ? physics->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

bool Physics2D::RayHits(const Collider2D* collider, Vec2 origin, Vec2 direction, float distance,
                        int32_t layerMask) {
  PhysicsWorld* physics = Current();
  return physics && physics->RayHits(collider, origin, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int32_t layerMask) {
  PhysicsWorld* physics = Current();
  return physics ? physics->OverlapPoint(point, layerMask) : nullptr;
}

uint64_t Physics2D::LayerRevision(int32_t layerMask) {
  PhysicsWorld* physics = Current();
  return physics ? physics->LayerRevision(layerMask) : 0;
}

bool Physics2D::IsTouching(const Collider2D* a, const Collider2D* b) {
  PhysicsWorld* physics = Current();
  return physics && physics->IsTouching(a, b);
}

int Physics2D::GetContacts(const Collider2D* collider, std::vector<Collider2D*>& out) {
  // As in RaycastAll, a missing world must leave an empty list and a count of 0.
  out.clear();
  if (PhysicsWorld* physics = Current()) physics->GetContacts(collider, out);
  return int(out.size());
}

}  // namespace engine
