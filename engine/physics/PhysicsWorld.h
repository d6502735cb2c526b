#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/World.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
struct LayerSettings;

namespace detail {
// A body for the colliders of an object without a Rigidbody2D above it.
struct StaticBody {
  SceneObject* owner = nullptr;
  b2Body* body = nullptr;
  BodyPose pose;
  int users = 0;
  uint32_t layers = 0;  // every layer its fixtures were given, as bits
};
}  // namespace detail

// The Box2D world behind the scene's bodies and colliders. Each physics
// step: transforms written by the game are pushed into their bodies, Box2D
// steps, dynamic bodies' poses are written back to their transforms, and
// then the contacts that began or ended are reported to the components.
//
// Every Rigidbody2D that moves is a Box2D dynamic body, kinematic ones
// included, because Box2D makes no contact between two bodies that are not
// dynamic: transform-driven knives, balls and fighters must still meet.
class PhysicsWorld final : public WorldSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Enough position iterations that a body pushed into a wall by its
  // transform is back out after one step.
  int velocityIterations = 8;
  int positionIterations = 10;

  FrameOrder order() const override { return FrameOrder::Physics; }
  void FixedStep(World& world, float step) override;
  void SceneUnloading(World& world, Scene& scene) override;

  // Brings bodies and fixtures up to date with the components and the
  // transforms now, as every step does first.
  void SyncTransforms();

  void RaycastAll(Vec2 origin, Vec2 direction, float distance, int32_t layerMask,
                  std::vector<RaycastHit2D>& out);
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int32_t layerMask);
  // Whether RaycastAll with these arguments would report the collider.
  bool RayHits(const Collider2D* collider, Vec2 origin, Vec2 direction, float distance,
               int32_t layerMask);
  Collider2D* OverlapPoint(Vec2 point, int32_t layerMask);
  // Grows whenever what a query on these layers meets may have changed: a
  // shape built, removed or moved, a body switched on or off. An object's
  // new layer counts from the next step, when its shapes are refiltered.
  uint64_t LayerRevision(int32_t layerMask);
  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  void GetContacts(const Collider2D* collider, std::vector<Collider2D*>& out) const;

  // --- called by the components ---
  void AddCollider(Collider2D* collider);
  void RemoveCollider(Collider2D* collider);
  void ForgetCollider(Collider2D* collider);
  void AddRigidbody(Rigidbody2D* rigidbody);
  void RemoveRigidbody(Rigidbody2D* rigidbody);
  void ForgetRigidbody(Rigidbody2D* rigidbody);

  // The live, registered Rigidbody2D nearest to the object (itself first).
  static Rigidbody2D* NearestRigidbody(SceneObject* object);

  size_t bodyCount() const { return size_t(box2d_.GetBodyCount()); }
  // Box2D itself, for measurements of it without the engine around it.
  b2World& box2d() { return box2d_; }

 private:
  // Two colliders touching, lower id first.
  struct Touch {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    Rigidbody2D* bodyA = nullptr;
    Rigidbody2D* bodyB = nullptr;
    bool trigger = false;
    b2Contact* contact = nullptr;  // valid only while contacts are collected
  };
  struct ContactEvent {
    Touch touch;
    bool enter = false;
    ContactPoints points;  // world manifold, normal from a to b
    Vec2 velocityA{0, 0}, velocityB{0, 0};
  };
  class Filter;
  class Listener;

  void Bind(World& world) { world_ = &world; }
  bool Meet(const b2Fixture* a, const b2Fixture* b) const;
  static bool IsKinematic(const b2Body* body);
  static bool Before(const Touch& x, const Touch& y);  // contact order
  void SyncColliders(bool transforms);
  void LinkNewcomers();
  void SyncBody(Rigidbody2D* rigidbody);
  void CreateBody(Rigidbody2D* rigidbody);
  void PushPose(SceneObject* owner, b2Body* body, detail::BodyPose& pose, uint32_t layers);
  void PullPoses();
  void SyncCollider(Collider2D* collider);
  void Attach(Collider2D* collider, Rigidbody2D* rigidbody);
  void Detach(Collider2D* collider);
  void RebuildFixtures(Collider2D* collider, const detail::ColliderGeometry& geometry);
  void DestroyFixtures(Collider2D* collider);
  uint32_t& BodyLayers(const Collider2D* collider);
  void Changed(uint32_t layers) { changedLayers_ |= layers; }
  detail::StaticBody* AcquireStaticBody(SceneObject* owner);
  void ReleaseStaticBody(detail::StaticBody* fixed);
  detail::Affine2 ToBodyFrame(const Collider2D* collider) const;
  b2Body* BodyOf(const Collider2D* collider) const;

  void CollectContacts();
  void EndTouches(Collider2D* collider);
  void Deliver();
  void DeliverSide(const ContactEvent& e, bool sideA);
  ContactEvent MakeEvent(const Touch& t, bool enter) const;
  bool InMask(const Collider2D* collider, int32_t layerMask) const;

  World* world_ = nullptr;
  b2World box2d_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<Listener> listener_;
  uint32_t nextColliderId_ = 0;
  std::vector<Collider2D*> colliders_;     // registered, in order of registration
  std::vector<Rigidbody2D*> rigidbodies_;  // registered, in order of registration
  std::vector<std::unique_ptr<detail::StaticBody>> statics_;
  std::vector<Touch> touching_;  // sorted by collider ids
  std::vector<Touch> scratchTouches_;
  std::vector<ContactEvent> events_;
  detail::ColliderGeometry scratchGeometry_;
  std::vector<RaycastHit2D> scratchHits_;
  // A body or collider waits for its Box2D side: queries link it first.
  bool unlinked_ = false;
  uint32_t epoch_ = 0;          // counts scene unloads, which end every contact
  uint32_t changedLayers_ = 0;  // changed since the revisions were counted
  uint64_t revisions_[32] = {};
};

}  // namespace engine
