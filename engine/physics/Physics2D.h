#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// Queries on the current world's physics, in the game's vocabulary. They
// see the poses of the last physics step and every collider enabled since.
// Without a physics world they find nothing.
struct Physics2D {
  // Every collider along the ray, triggers included, each once, nearest
  // first; colliders holding the origin come first at distance 0. A zero
  // direction or distance finds only the colliders holding the origin.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                              int32_t layerMask = LayerMask::kEverything);
  // The same into a reused list; returns the number of hits.
  static int RaycastAll(Vec2 origin, Vec2 direction, float distance, int32_t layerMask,
                        std::vector<RaycastHit2D>& out);
  // The nearest hit of RaycastAll, or an empty hit.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                              int32_t layerMask = LayerMask::kEverything);
  // Whether RaycastAll would report this collider, without the others.
  static bool RayHits(const Collider2D* collider, Vec2 origin, Vec2 direction, float distance,
                      int32_t layerMask = LayerMask::kEverything);
  // A collider holding the point (the first enabled), or none.
  static Collider2D* OverlapPoint(Vec2 point, int32_t layerMask = LayerMask::kEverything);
  // A count that grows whenever what a query on these layers meets may have
  // changed (see PhysicsWorld::LayerRevision); 0 without a physics world.
  static uint64_t LayerRevision(int32_t layerMask);
  // Whether the two touched at the last physics step.
  static bool IsTouching(const Collider2D* a, const Collider2D* b);
  // The colliders touching this one at the last physics step, in contact
  // order, into a reused list; returns their number.
  static int GetContacts(const Collider2D* collider, std::vector<Collider2D*>& out);
};

}  // namespace engine
