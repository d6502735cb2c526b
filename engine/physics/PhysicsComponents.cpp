/*
 * Registers the rigidbody and collider types with a component registry. The abstract Collider2D is
 * registered too, ahead of the four concrete shapes that derive from it.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<Rigidbody2D>();
  registry.Register<Collider2D>();
  registry.Register<BoxCollider2D>();
  registry.Register<CircleCollider2D>();
  registry.Register<EdgeCollider2D>();
  registry.Register<PolygonCollider2D>();
}

}  // namespace engine
