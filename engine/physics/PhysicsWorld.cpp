/*
 * Mirrors colliders and rigidbodies into a Box2D world, steps it and turns its contacts into enter
 * and exit callbacks. A fixed step pushes changed transforms and shapes into Box2D, steps, writes
 * moved bodies back to their transforms, compares the touching pairs with those of the step before
 * and delivers the queued events. Registration makes no Box2D objects; newcomers get theirs at the
 * next step or query, whichever comes first. Changes that may alter query results are gathered as
 * layer bits, which LayerRevision turns into counts.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

// Box2D times every step and every island with the system clock for its
// profile, which nothing here reads: on a crowded arena that was a seventh
// of the frame. Box2D calls its timer through the dynamic linker, so these
// definitions, which do nothing, stand in for its own.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
  return 0;
}

namespace engine {

// An event copies the points of a Box2D manifold, so the capacity has to follow Box2D's limit.
static_assert(ContactPoints::kCapacity == b2_maxManifoldPoints);

namespace {

// Rays longer than this are cut: Box2D needs a finite end point.
constexpr float kMaxRayLength = 1e5f;

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

// A layer outside 0 to 31 gives no bit, which also avoids an undefined shift. Layer 3 gives 8.
uint32_t LayerBit(int layer) {
  return layer >= 0 && layer < 32 ? 1u << layer : 0;
}

Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

Rigidbody2D* RigidbodyOf(const b2Body* b) {
  return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer);
}

// The turn about z is read from where the rotation takes the x axis, in radians between -pi and
// pi. A quarter turn takes it to (0, 1), and atan2(1, 0) is pi / 2.
float AngleOf(Quat rotation) {
  Vec3 right = rotation * Vec3(1, 0, 0);
  return std::atan2(right.y, right.x);
}

detail::BodyPose PoseOf(const Transform* t) {
  Vec3 p = t->position();
  Quat q = t->rotation();
  return {{p.x, p.y}, AngleOf(q), q};
}

// The same, with the angle of the last pose while the rotation is the one
// it was taken from: an atan2 per body and step showed in a crowded round.
detail::BodyPose PoseOf(const Transform* t, const detail::BodyPose& last) {
  Vec3 p = t->position();
  Quat q = t->rotation();
  return {{p.x, p.y}, q == last.rotation ? last.angle : AngleOf(q), q};
}

detail::BodyPose PoseOf(const b2Body* body) {
  return {FromB2(body->GetPosition()), body->GetAngle()};
}

// An object's placement in its parent: translate, turn about z, scale.
detail::Affine2 LocalAffine(const Transform* t) {
  Vec3 p = t->localPosition();
  Vec3 s = t->localScale();
  Vec3 right = t->localRotation() * Vec3(1, 0, 0);
  float angle = std::atan2(right.y, right.x);
  float c = std::cos(angle), sn = std::sin(angle);
  // glm takes the matrix by columns: first the image of the x axis, then that of the y axis. A
  // quarter turn with scale (2, 3) gives the columns (0, 2) and (-3, 0), so the point (1, 0) goes
  // to (0, 2) before the offset is added.
  return {glm::mat2(c * s.x, sn * s.x, -sn * s.y, c * s.y), {p.x, p.y}};
}

// Box2D asserts on, or silently replaces, shapes it cannot handle: corners
// that nearly coincide and slivers without area.
bool PolygonIsSound(const Vec2* points, size_t n) {
  if (n < 3 || n > size_t(b2_maxPolygonVertices)) return false;
  // Sums twice the signed area by the shoelace formula; the absolute value at the end makes either
  // winding acceptable. For (0, 0), (2, 0), (0, 1) the terms are 0, 2 and 0, so the area is 1. The
  // modulo brings in the closing edge, whose length is tested like the others.
  float area2 = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = points[i], b = points[(i + 1) % n];
    if (glm::length(b - a) <= b2_linearSlop) return false;
    area2 += a.x * b.y - a.y * b.x;
  }
  return std::abs(area2) * 0.5f > b2_linearSlop * b2_linearSlop;
}

}  // namespace

class PhysicsWorld::Filter final : public b2ContactFilter {
 public:
  explicit Filter(const PhysicsWorld& owner) : owner_(owner) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return owner_.Meet(a, b); }

 private:
  const PhysicsWorld& owner_;
};

// Kinematic bodies are dynamic for Box2D so that they meet everything; their
// solid contacts are reported but never push.
class PhysicsWorld::Listener final : public b2ContactListener {
 public:
  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    // Disabling a contact holds for one step in Box2D, so it is repeated at each PreSolve. The
    // contact still counts as touching, which is what CollectContacts reads, so the callbacks go
    // out although the solver ignores it.
    if (IsKinematic(contact->GetFixtureA()->GetBody()) ||
        IsKinematic(contact->GetFixtureB()->GetBody()))
      contact->SetEnabled(false);
  }
};

PhysicsWorld::PhysicsWorld()
    : box2d_(b2Vec2(0, 0)),
      filter_(std::make_unique<Filter>(*this)),
      listener_(std::make_unique<Listener>()) {
  // Box2D stores these as raw pointers; the unique_ptr members keep the objects alive for it.
  box2d_.SetContactFilter(filter_.get());
  box2d_.SetContactListener(listener_.get());
  // Transform-driven bodies must never fall asleep between writes.
  box2d_.SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive this world must not keep its handles.
  for (Collider2D* c : colliders_) {
    c->link_.fixtures.clear();
    c->link_.rigidbody = nullptr;
    c->link_.fixed = nullptr;
    c->link_.registered = false;
  }
  for (Rigidbody2D* rb : rigidbodies_) {
    rb->link_.body = nullptr;
    rb->link_.registered = false;
  }
}

// The one order behind the sort, the removal of duplicates and the merge in CollectContacts, and
// behind the binary search in IsTouching. It expects the lower id in a. The trigger flag is part
// of the key, so a pair that changes from trigger to solid ends one touch and begins another.
bool PhysicsWorld::Before(const Touch& x, const Touch& y) {
  return std::make_tuple(x.a->link_.id, x.b->link_.id, x.trigger) <
         std::make_tuple(y.a->link_.id, y.b->link_.id, y.trigger);
}

// Box2D has the same type for dynamic and kinematic bodies here, so the type last applied tells
// them apart. A static body made for a collider without a rigidbody has no user data and gives
// false.
bool PhysicsWorld::IsKinematic(const b2Body* body) {
  const Rigidbody2D* rb = RigidbodyOf(body);
  return rb && rb->link_.appliedType == int(RigidbodyType2D::Kinematic);
}

bool PhysicsWorld::Meet(const b2Fixture* a, const b2Fixture* b) const {
  const Collider2D* ca = ColliderOf(a);
  const Collider2D* cb = ColliderOf(b);
  // Without a collider on both sides, or while no world is set, the pair is let through. Otherwise
  // the layers copied into the links decide, so a layer change on the object counts once
  // SyncCollider has taken it over.
  if (!ca || !cb || !world_) return true;
  return world_->scene().settings.layers.Meet(ca->link_.layer, cb->link_.layer);
}

Rigidbody2D* PhysicsWorld::NearestRigidbody(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->parent()) {
    auto* rb = o->GetComponent<Rigidbody2D>();
    // Disabled or unregistered bodies are passed over, so a collider below one attaches to the
    // next body further up, or to a static body if there is none.
    if (rb && rb->isActiveAndEnabled() && rb->link_.registered) return rb;
  }
  return nullptr;
}

// --- registration ---

void PhysicsWorld::AddCollider(Collider2D* collider) {
  detail::ColliderLink& link = collider->link_;
  if (link.registered) return;
  Bind(collider->world());
  link.registered = true;
  // The id is given at the first registration and survives disabling, so a collider enabled again
  // keeps its place in the order of hits and contacts.
  if (link.id == 0) link.id = ++nextColliderId_;
  colliders_.push_back(collider);
  unlinked_ = true;
}

void PhysicsWorld::RemoveCollider(Collider2D* collider) {
  if (!collider->link_.registered) return;
  // Touches end before the collider is detached: MakeEvent reads the velocities through BodyOf,
  // which finds no body afterwards.
  EndTouches(collider);
  Detach(collider);
  std::erase(colliders_, collider);
  collider->link_.registered = false;
}

void PhysicsWorld::ForgetCollider(Collider2D* collider) {
  // Removal may queue exit events for this collider, so the queue is searched after it. Deliver
  // skips an event whose colliders are null, which means the other side hears nothing of it
  // either.
  RemoveCollider(collider);
  for (ContactEvent& e : events_)
    if (e.touch.a == collider || e.touch.b == collider) e.touch.a = e.touch.b = nullptr;
}

void PhysicsWorld::AddRigidbody(Rigidbody2D* rigidbody) {
  if (rigidbody->link_.registered) return;
  Bind(rigidbody->world());
  rigidbody->link_.registered = true;
  rigidbodies_.push_back(rigidbody);
  unlinked_ = true;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D* rigidbody) {
  detail::BodyLink& link = rigidbody->link_;
  if (!link.registered) return;
  // Its colliders find another body at the next synchronisation; their
  // contacts stay until a step shows them ended.
  for (Collider2D* c : colliders_) {
    if (c->link_.rigidbody != rigidbody) continue;
    Detach(c);
    unlinked_ = true;
  }
  if (link.body) {
    // The velocities go back to the component before the body is destroyed, so that CreateBody can
    // start the next body with them. Box2D counts angles in radians, the component in degrees.
    rigidbody->velocity_ = FromB2(link.body->GetLinearVelocity());
    rigidbody->angularVelocity_ = link.body->GetAngularVelocity() * math::kRad2Deg;
    box2d_.DestroyBody(link.body);
    link.body = nullptr;
  }
  std::erase(rigidbodies_, rigidbody);
  link.registered = false;
}

void PhysicsWorld::ForgetRigidbody(Rigidbody2D* rigidbody) {
  RemoveRigidbody(rigidbody);
  // Touches hold the rigidbody as it was when they were collected, so they outlive the link. With
  // the pointer cleared, a later exit still reaches the collider's own object.
  auto forget = [rigidbody](Touch& t) {
    if (t.bodyA == rigidbody) t.bodyA = nullptr;
    if (t.bodyB == rigidbody) t.bodyB = nullptr;
  };
  for (Touch& t : touching_) forget(t);
  for (ContactEvent& e : events_) forget(e.touch);
}

void PhysicsWorld::SceneUnloading(World&, Scene&) {
  // The new epoch tells a Deliver that is still running further up the stack to stop, since its
  // queue is emptied here. The dropped touches send no exit events.
  ++epoch_;
  events_.clear();
  touching_.clear();
}

// --- synchronisation ---

void PhysicsWorld::SyncTransforms() {
  SyncColliders(true);
}

void PhysicsWorld::SyncColliders(bool transforms) {
  // Bodies come before colliders, which attach to them. With transforms set, poses, settings and
  // shapes are all read again. Without it, just the missing bodies and the unattached colliders
  // are handled, so a query between steps leaves linked bodies at the poses of the last step.
  for (Rigidbody2D* rb : rigidbodies_) {
    if (transforms)
      SyncBody(rb);
    else if (!rb->link_.body)
      CreateBody(rb);
  }
  if (transforms)
    for (auto& fixed : statics_) PushPose(fixed->owner, fixed->body, fixed->pose, fixed->layers);
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (transforms || !colliders_[i]->link_.attached()) SyncCollider(colliders_[i]);
  unlinked_ = false;
}

void PhysicsWorld::LinkNewcomers() {
  if (unlinked_) SyncColliders(false);
}

void PhysicsWorld::CreateBody(Rigidbody2D* rigidbody) {
  detail::BodyLink& link = rigidbody->link_;
  detail::BodyPose pose = PoseOf(rigidbody->transform());
  b2BodyDef def;
  def.type = rigidbody->bodyType == RigidbodyType2D::Static ? b2_staticBody : b2_dynamicBody;
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  def.linearVelocity = ToB2(rigidbody->velocity_);
  def.angularVelocity = rigidbody->angularVelocity_ * math::kDeg2Rad;
  def.allowSleep = false;
  def.gravityScale = 0;
  def.fixedRotation = rigidbody->freezeRotation;
  def.enabled = rigidbody->simulated;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rigidbody);
  link.body = box2d_.CreateBody(&def);
  // The pose and the applied values record what Box2D was given; SyncBody and PushPose compare
  // against them and touch the body when something differs.
  link.pose = pose;
  link.appliedType = int(rigidbody->bodyType);
  link.appliedSimulated = rigidbody->simulated;
  link.appliedFreezeRotation = rigidbody->freezeRotation;
}

void PhysicsWorld::SyncBody(Rigidbody2D* rigidbody) {
  detail::BodyLink& link = rigidbody->link_;
  if (!link.body) CreateBody(rigidbody);
  b2Body* body = link.body;
  if (link.appliedType != int(rigidbody->bodyType)) {
    bool fixed = rigidbody->bodyType == RigidbodyType2D::Static;
    // A switch between dynamic and kinematic leaves the Box2D type as it is. It shows in
    // appliedType alone, which IsKinematic reads during the step.
    if (fixed != (body->GetType() == b2_staticBody))
      body->SetType(fixed ? b2_staticBody : b2_dynamicBody);
    link.appliedType = int(rigidbody->bodyType);
    Changed(link.layers);
  }
  if (link.appliedSimulated != rigidbody->simulated) {
    body->SetEnabled(rigidbody->simulated);
    link.appliedSimulated = rigidbody->simulated;
    Changed(link.layers);
  }
  if (link.appliedFreezeRotation != rigidbody->freezeRotation) {
    body->SetFixedRotation(rigidbody->freezeRotation);
    link.appliedFreezeRotation = rigidbody->freezeRotation;
  }
  PushPose(rigidbody->gameObject(), body, link.pose, link.layers);
  // Taken after the push, so that PullPoses measures what the step itself moved and not what the
  // game wrote.
  link.stepStart = PoseOf(body);
}

void PhysicsWorld::PushPose(SceneObject* owner, b2Body* body, detail::BodyPose& pose,
                            uint32_t layers) {
  detail::BodyPose now = PoseOf(owner->transform(), pose);
  // The comparison is with the transform's pose as last seen, not with the body's, so a transform
  // nobody wrote to causes no SetTransform. It covers position and z angle; a rotation that leaves
  // that angle alone pushes nothing.
  if (now == pose) return;
  pose = now;
  body->SetTransform(ToB2(now.position), now.angle);
  Changed(layers);
}

void PhysicsWorld::PullPoses() {
  for (Rigidbody2D* rb : rigidbodies_) {
    detail::BodyLink& link = rb->link_;
    if (!link.body || link.body->GetType() == b2_staticBody) continue;
    detail::BodyPose after = PoseOf(link.body);
    if (after == link.stepStart) continue;
    Changed(link.layers);
    Transform* t = rb->transform();
    t->SetPosition({after.position.x, after.position.y, t->position().z});
    // The turn is added to the transform's rotation and not set as an absolute angle, so a tilt
    // about another axis is kept. A body going from 0.10 to 0.25 radians turns its transform by
    // 0.15 radians, about 8.6 degrees.
    float turn = after.angle - link.stepStart.angle;
    if (turn != 0) t->SetRotation(math::RotationZ(turn * math::kRad2Deg) * t->rotation());
    // Read back from the transform, so the next PushPose finds the pose equal and does not take
    // the step's own movement for a write by the game.
    link.pose = PoseOf(t, link.pose);
  }
}

void PhysicsWorld::SyncCollider(Collider2D* collider) {
  detail::ColliderLink& link = collider->link_;
  // A collider on its body's own object keeps that body, with no walk up
  // through the parents at every step: a body that goes away lets go of its
  // colliders first.
  Rigidbody2D* rb = link.rigidbody;
  if (!rb || rb->gameObject() != collider->gameObject())
    rb = NearestRigidbody(collider->gameObject());
  if (!link.attached() || link.rigidbody != rb) {
    Detach(collider);
    Attach(collider, rb);
  }
  int layer = collider->gameObject()->layer();
  if (layer != link.layer) {
    // The old layer loses a collider and the new one gains it, so queries on either may change.
    // Refilter then makes Box2D ask again about existing pairs, and Meet answers from link.layer,
    // which is why the link is updated too.
    Changed(LayerBit(link.layer) | LayerBit(layer));
    BodyLayers(collider) |= LayerBit(layer);
    link.layer = layer;
    for (b2Fixture* f : link.fixtures) f->Refilter();
  }
  if (collider->isTrigger != link.trigger) {
    // No layer is marked as changed: the queries here find triggers and solid colliders alike.
    link.trigger = collider->isTrigger;
    for (b2Fixture* f : link.fixtures) f->SetSensor(link.trigger);
  }
  // The outline is built into a reused buffer and compared exactly with the one behind the
  // fixtures. Moving or turning the whole body leaves it equal, so fixtures and their contacts
  // survive; a new size, scale or child offset replaces them.
  scratchGeometry_.Clear();
  collider->BuildGeometry(ToBodyFrame(collider), scratchGeometry_);
  if (!(scratchGeometry_ == link.geometry)) RebuildFixtures(collider, scratchGeometry_);
}

void PhysicsWorld::Attach(Collider2D* collider, Rigidbody2D* rigidbody) {
  detail::ColliderLink& link = collider->link_;
  if (rigidbody) {
    if (!rigidbody->link_.body) CreateBody(rigidbody);
    link.rigidbody = rigidbody;
  } else {
    link.fixed = AcquireStaticBody(collider->gameObject());
  }
  link.layer = collider->gameObject()->layer();
  link.trigger = collider->isTrigger;
  // Attach makes no fixtures. The empty geometry differs from a real outline, so the comparison in
  // SyncCollider then builds them on the new body.
  link.geometry.Clear();
}

void PhysicsWorld::Detach(Collider2D* collider) {
  detail::ColliderLink& link = collider->link_;
  // Fixtures go while their body still exists, since releasing the static body may destroy it
  // along with its last user.
  DestroyFixtures(collider);
  if (link.fixed) ReleaseStaticBody(link.fixed);
  link.fixed = nullptr;
  link.rigidbody = nullptr;
  link.geometry.Clear();
}

b2Body* PhysicsWorld::BodyOf(const Collider2D* collider) const {
  const detail::ColliderLink& link = collider->link_;
  if (link.rigidbody) return link.rigidbody->link_.body;
  return link.fixed ? link.fixed->body : nullptr;
}

detail::Affine2 PhysicsWorld::ToBodyFrame(const Collider2D* collider) const {
  const detail::ColliderLink& link = collider->link_;
  SceneObject* bodyObject = link.rigidbody ? link.rigidbody->gameObject() : collider->gameObject();
  // Walk the local placements up to the body's object so that a child
  // collider's shape does not pick up rounding from world matrices.
  detail::Affine2 toBody;
  for (SceneObject* o = collider->gameObject(); o && o != bodyObject; o = o->parent())
    toBody = LocalAffine(o->transform()).After(toBody);
  // Position and rotation of the body's object stay out because the Box2D body carries them, but
  // Box2D has no scale, so that is worked into the shape, after the local placements. A child at
  // (1, 0) under a body scaled by 2 gets its shape around (2, 0).
  Vec3 scale = bodyObject->transform()->lossyScale();
  return detail::Affine2::Scale({scale.x, scale.y}).After(toBody);
}

void PhysicsWorld::DestroyFixtures(Collider2D* collider) {
  if (collider->link_.fixtures.empty()) return;
  for (b2Fixture* f : collider->link_.fixtures) f->GetBody()->DestroyFixture(f);
  collider->link_.fixtures.clear();
  Changed(LayerBit(collider->link_.layer));
}

// The collider must be attached, as a missing rigidbody leads straight to link.fixed. Callers add
// bits to the result and take none away, so a body may still mark a layer its colliders have left.
uint32_t& PhysicsWorld::BodyLayers(const Collider2D* collider) {
  const detail::ColliderLink& link = collider->link_;
  return link.rigidbody ? link.rigidbody->link_.layers : link.fixed->layers;
}

void PhysicsWorld::RebuildFixtures(Collider2D* collider, const detail::ColliderGeometry& geometry) {
  using Kind = detail::ColliderGeometry::Kind;
  detail::ColliderLink& link = collider->link_;
  DestroyFixtures(collider);
  // Stored before anything is built, so an outline that yields no usable shape is not tried again
  // until it changes.
  link.geometry = geometry;
  b2Body* body = BodyOf(collider);
  if (!body) return;
  BodyLayers(collider) |= LayerBit(link.layer);
  Changed(LayerBit(link.layer));
  b2FixtureDef def;
  def.density = 1;
  // The game makes its own bounces; walls only stop bodies.
  def.friction = 0;
  def.restitution = 0;
  def.isSensor = link.trigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(collider);
  auto add = [&](const b2Shape& shape) {
    def.shape = &shape;
    // CreateFixture clones the shape, so the callers below can pass one that lives on their stack.
    link.fixtures.push_back(body->CreateFixture(&def));
  };
  const std::vector<Vec2>& p = geometry.points;
  switch (geometry.kind) {
    case Kind::Polygon: {
      size_t first = 0;
      // The convex pieces lie one after another in points: counts 4 and 3 use points 0 to 3 and 4
      // to 6. A count that runs past the end stops the loop. An unsound piece gets no fixture, but
      // first still moves on so that the next piece finds its own corners.
      for (int count : geometry.pieces) {
        size_t n = size_t(count);
        if (first + n > p.size()) break;
        if (PolygonIsSound(&p[first], n)) {
          b2Vec2 corners[b2_maxPolygonVertices];
          for (size_t i = 0; i < n; ++i) corners[i] = ToB2(p[first + i]);
          b2PolygonShape shape;
          shape.Set(corners, int32(n));
          add(shape);
        }
        first += n;
      }
      break;
    }
    case Kind::Circle:
      if (!p.empty() && geometry.radius > b2_linearSlop) {
        b2CircleShape shape;
        shape.m_p = ToB2(p[0]);
        shape.m_radius = geometry.radius;
        add(shape);
      }
      break;
    case Kind::Segments:
      // Three points give two edges. Writing i + 1 < size, not i < size - 1, keeps an empty list
      // from wrapping around.
      for (size_t i = 0; i + 1 < p.size(); ++i) {
        if (glm::length(p[i + 1] - p[i]) <= b2_linearSlop) continue;
        b2EdgeShape shape;
        shape.SetTwoSided(ToB2(p[i]), ToB2(p[i + 1]));
        add(shape);
      }
      break;
    case Kind::None:
      break;
  }
}

detail::StaticBody* PhysicsWorld::AcquireStaticBody(SceneObject* owner) {
  // Colliders on the same object share one static body, and users counts them. The returned
  // pointer stays valid while statics_ grows, because the vector holds unique_ptrs.
  for (auto& fixed : statics_) {
    if (fixed->owner == owner) {
      ++fixed->users;
      return fixed.get();
    }
  }
  auto fixed = std::make_unique<detail::StaticBody>();
  fixed->owner = owner;
  fixed->pose = PoseOf(owner->transform());
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToB2(fixed->pose.position);
  def.angle = fixed->pose.angle;
  fixed->body = box2d_.CreateBody(&def);
  fixed->users = 1;
  statics_.push_back(std::move(fixed));
  return statics_.back().get();
}

void PhysicsWorld::ReleaseStaticBody(detail::StaticBody* fixed) {
  // The body and its record last until the final user lets go. After that the caller's pointer
  // dangles, so Detach clears link.fixed right away.
  if (--fixed->users > 0) return;
  box2d_.DestroyBody(fixed->body);
  std::erase_if(statics_, [fixed](auto& s) { return s.get() == fixed; });
}

// --- the step and its contacts ---

void PhysicsWorld::FixedStep(World& world, float step) {
  Bind(world);
  // The order matters: transforms go in before the step and come out before contacts are
  // delivered, so callbacks see objects where the step left them. Callbacks run after Step has
  // returned, when Box2D's world is no longer locked and bodies and fixtures may be created or
  // destroyed.
  SyncColliders(true);
  box2d_.Step(step, velocityIterations, positionIterations);
  PullPoses();
  CollectContacts();
  Deliver();
}

PhysicsWorld::ContactEvent PhysicsWorld::MakeEvent(const Touch& t, bool enter) const {
  ContactEvent e;
  e.touch = t;
  // Box2D may destroy the contact before the event is delivered, so points and velocities are
  // copied now and the pointer is dropped. Exit and trigger events carry no points.
  e.touch.contact = nullptr;
  e.enter = enter;
  if (b2Body* body = BodyOf(t.a)) e.velocityA = FromB2(body->GetLinearVelocity());
  if (b2Body* body = BodyOf(t.b)) e.velocityB = FromB2(body->GetLinearVelocity());
  if (enter && !t.trigger && t.contact) {
    b2WorldManifold manifold;
    t.contact->GetWorldManifold(&manifold);
    // Box2D's normal points from its fixture A to B; ours from a to b.
    bool flipped = ColliderOf(t.contact->GetFixtureA()) != t.a;
    Vec2 normal = FromB2(manifold.normal) * (flipped ? -1.0f : 1.0f);
    for (int i = 0; i < t.contact->GetManifold()->pointCount; ++i)
      e.points.push_back({FromB2(manifold.points[i]), normal});
  }
  return e;
}

void PhysicsWorld::CollectContacts() {
  std::vector<Touch>& now = scratchTouches_;
  now.clear();
  for (b2Contact* c = box2d_.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b || a == b) continue;
    // Putting the lower id first gives a pair the same form whichever fixture Box2D lists first.
    if (a->link_.id > b->link_.id) std::swap(a, b);
    bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    now.push_back({a, b, a->link_.rigidbody, b->link_.rigidbody, trigger, c});
  }
  std::sort(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return Before(x, y); });
  // Shapes with several parts touch through several contacts.
  now.erase(
      std::unique(now.begin(), now.end(),
                  [](const Touch& x, const Touch& y) { return !Before(x, y) && !Before(y, x); }),
      now.end());

  // Merges two sorted lists. With old touches 1-2 and 1-5 and new ones 1-5 and 3-4, the pair 1-2
  // sorts before 1-5 and ends, 1-5 is in both and passes without an event, and 3-4 is left over in
  // the new list and begins.
  size_t i = 0, j = 0;
  while (i < touching_.size() || j < now.size()) {
    if (j == now.size() || (i < touching_.size() && Before(touching_[i], now[j]))) {
      events_.push_back(MakeEvent(touching_[i++], false));
    } else if (i == touching_.size() || Before(now[j], touching_[i])) {
      events_.push_back(MakeEvent(now[j++], true));
    } else {
      ++i;
      ++j;
    }
  }
  // Contact pointers are good until Box2D next changes its contacts, so none is kept in touching_.
  // The swap leaves the old list in the scratch buffer, whose memory the next step reuses.
  for (Touch& t : now) t.contact = nullptr;
  touching_.swap(now);
}

void PhysicsWorld::EndTouches(Collider2D* collider) {
  std::erase_if(touching_, [&](const Touch& t) {
    if (t.a != collider && t.b != collider) return false;
    // The exit waits in the queue: a Deliver already running picks it up in the same pass,
    // otherwise the next fixed step sends it.
    events_.push_back(MakeEvent(t, false));
    return true;
  });
}

void PhysicsWorld::Deliver() {
  uint32_t epoch = epoch_;
  // Callbacks may end contacts (disabling colliders), which queues more
  // events; they are delivered in this same pass.
  for (size_t i = 0; i < events_.size(); ++i) {
    // Moved out of the queue because a callback may append to events_ and reallocate it, which
    // would leave a reference dangling.
    ContactEvent e = std::move(events_[i]);
    if (!e.touch.a || !e.touch.b) continue;
    DeliverSide(e, true);
    // A changed epoch means that a callback unloaded a scene: the queue is already cleared and the
    // colliders in e may be gone.
    if (epoch != epoch_) return;
    DeliverSide(e, false);
    if (epoch != epoch_) return;
  }
  events_.clear();
}

void PhysicsWorld::DeliverSide(const ContactEvent& e, bool sideA) {
  Collider2D* self = sideA ? e.touch.a : e.touch.b;
  Collider2D* other = sideA ? e.touch.b : e.touch.a;
  Rigidbody2D* selfBody = sideA ? e.touch.bodyA : e.touch.bodyB;
  Collision2D collision;
  if (!e.touch.trigger) {
    collision.collider = other;
    collision.otherCollider = self;
    collision.rigidbody = sideA ? e.touch.bodyB : e.touch.bodyA;
    collision.gameObject = other->gameObject();
    // Stored normals point from a to b and are turned so that the receiver gets one pointing from
    // the other collider towards itself. Relative velocity is the other's minus its own: with A
    // moving at (3, 0) and B at rest, A's side gets (-3, 0) and B's side (3, 0).
    for (const ContactPoint2D& p : e.points)
      collision.contacts.push_back({p.point, sideA ? -p.normal : p.normal});
    collision.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  }
  auto notify = [&](SceneObject* o) {
    if (!o || !o->activeInHierarchy()) return;
    // Index loop: a callback may add components.
    for (size_t k = 0; k < o->components().size(); ++k) {
      Component* c = o->components()[k].get();
      if (e.touch.trigger)
        e.enter ? c->OnTriggerEnter2D(other) : c->OnTriggerExit2D(other);
      else
        e.enter ? c->OnCollisionEnter2D(collision) : c->OnCollisionExit2D(collision);
    }
  };
  SceneObject* own = self->gameObject();
  SceneObject* bodyObject = selfBody ? selfBody->gameObject() : own;
  // The collider's own object hears first, then the body's object if it is a different one, so an
  // object holding both is notified once.
  notify(own);
  if (bodyObject != own) notify(bodyObject);
}

// --- queries ---

bool PhysicsWorld::InMask(const Collider2D* collider, int32_t layerMask) const {
  // Reads the object's layer as it is now, not the copy in the link that Meet uses. Mask 5 has
  // bits 0 and 2 set and accepts those two layers.
  int layer = collider->gameObject()->layer();
  return layer >= 0 && layer < 32 && ((uint32_t(layerMask) >> layer) & 1u) != 0;
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b || a == b) return false;
  if (a->link_.id > b->link_.id) std::swap(a, b);
  // The key leaves out the trigger flag, since either kind of touch counts. touching_ is sorted by
  // these two ids first, so the search lands on the pair if it is there.
  auto key = std::make_pair(a->link_.id, b->link_.id);
  auto it = std::lower_bound(touching_.begin(), touching_.end(), key, [](const Touch& t, auto k) {
    return std::make_pair(t.a->link_.id, t.b->link_.id) < k;
  });
  return it != touching_.end() && it->a == a && it->b == b;
}

void PhysicsWorld::GetContacts(const Collider2D* collider, std::vector<Collider2D*>& out) const {
  out.clear();
  // As touching_ is sorted, partners with lower ids turn up first, with this collider as b, then
  // those with higher ids, so the result ascends by id.
  for (const Touch& t : touching_) {
    if (t.a == collider) out.push_back(t.b);
    if (t.b == collider) out.push_back(t.a);
  }
}

namespace {

// Calls found(collider) for every fixture holding the point.
template <class Found>
void QueryPoint(b2World& world, Vec2 point, Found found) {
  class Query final : public b2QueryCallback {
   public:
    Query(b2Vec2 p, Found& f) : point_(p), found_(f) {}
    bool ReportFixture(b2Fixture* fixture) override {
      Collider2D* c = ColliderOf(fixture);
      if (c && fixture->TestPoint(point_)) found_(c);
      return true;
    }

   private:
    b2Vec2 point_;
    Found& found_;
  } query(ToB2(point), found);
  // The box finds candidates by their bounds, and TestPoint decides. Box2D's edge shapes hold no
  // point, so segment colliders are not found this way. A collider with several fixtures may be
  // reported more than once.
  b2AABB box;
  box.lowerBound = ToB2(point - Vec2(b2_linearSlop));
  box.upperBound = ToB2(point + Vec2(b2_linearSlop));
  world.QueryAABB(&query, box);
}

// Calls hit(collider, point, normal, fraction) for every fixture on the ray.
template <class Hit>
void QueryRay(b2World& world, b2Vec2 start, b2Vec2 end, Hit hit) {
  class Query final : public b2RayCastCallback {
   public:
    explicit Query(Hit& h) : hit_(h) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      if (Collider2D* c = ColliderOf(fixture)) hit_(c, FromB2(point), FromB2(normal), fraction);
      return 1;  // keep the whole ray: every hit is wanted
    }

   private:
    Hit& hit_;
  } query(hit);
  world.RayCast(&query, start, end);
}

float RayLength(float distance) {
  return distance > 0 ? std::min(distance, kMaxRayLength) : 0;  // NaN gives 0 too
}

}  // namespace

void PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, int32_t layerMask,
                              std::vector<RaycastHit2D>& out) {
  out.clear();
  LinkNewcomers();
  Vec2 dir = math::Normalized(direction);
  float length = RayLength(distance);

  // Box2D's ray skips shapes that hold its start; they are hits at 0.
  QueryPoint(box2d_, origin, [&](Collider2D* c) {
    if (!InMask(c, layerMask)) return;
    for (const RaycastHit2D& h : out)
      if (h.collider == c) return;
    out.push_back({c, origin, -dir, 0, 0});
  });

  b2Vec2 start = ToB2(origin), end = ToB2(origin + dir * length);
  // Box2D asserts on a ray without length, so a zero direction or distance ends with the hits at
  // the origin.
  if ((end - start).LengthSquared() > 0) {
    QueryRay(box2d_, start, end, [&](Collider2D* c, Vec2 point, Vec2 normal, float fraction) {
      if (!InMask(c, layerMask)) return;
      // A fraction of 0.25 on a ray of length 10 gives distance 2.5. A collider of several
      // fixtures keeps its nearest hit, and one already found at the origin stays at 0, as no
      // later hit is nearer.
      RaycastHit2D hit{c, point, normal, fraction * length, fraction};
      for (RaycastHit2D& h : out) {
        if (h.collider != c) continue;
        if (hit.distance < h.distance) h = hit;
        return;
      }
      out.push_back(hit);
    });
  }
  // Equal distances are ordered by id, so the result does not depend on the order in which Box2D's
  // tree reports fixtures.
  std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
    return std::tie(x.distance, x.collider->link_.id) < std::tie(y.distance, y.collider->link_.id);
  });
}

// The same tests Box2D makes for each fixture it finds in its tree, on the
// collider's own fixtures only. Fixtures of disabled bodies are not in the
// tree, so no query meets them.
bool PhysicsWorld::RayHits(const Collider2D* collider, Vec2 origin, Vec2 direction, float distance,
                           int32_t layerMask) {
  LinkNewcomers();
  if (!collider || !InMask(collider, layerMask)) return false;
  b2RayCastInput ray;
  ray.p1 = ToB2(origin);
  ray.p2 = ToB2(origin + math::Normalized(direction) * RayLength(distance));
  ray.maxFraction = 1;
  const bool along = (ray.p2 - ray.p1).LengthSquared() > 0;
  for (b2Fixture* f : collider->link_.fixtures) {
    if (!f->GetBody()->IsEnabled()) continue;
    // The start is tested on its own because a Box2D ray cast skips a shape that holds it.
    if (f->TestPoint(ray.p1)) return true;
    if (!along) continue;
    b2RayCastOutput hit;
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
      if (f->RayCast(&hit, ray, child)) return true;
  }
  return false;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int32_t layerMask) {
  RaycastAll(origin, direction, distance, layerMask, scratchHits_);
  // RaycastAll has sorted the hits, so the first is the nearest.
  return scratchHits_.empty() ? RaycastHit2D{} : scratchHits_.front();
}

uint64_t PhysicsWorld::LayerRevision(int32_t layerMask) {
  // Newcomers are linked first so that their layers count as changed. The pending bits then raise
  // each marked layer by one, however many changes it had. If layers 0 and 2 changed, mask 5
  // returns 2 more than before, and a second call with nothing new returns the same sum.
  LinkNewcomers();
  for (int layer = 0; layer < 32; ++layer)
    if ((changedLayers_ >> layer) & 1u) ++revisions_[layer];
  changedLayers_ = 0;
  uint64_t sum = 0;
  for (int layer = 0; layer < 32; ++layer)
    if ((uint32_t(layerMask) >> layer) & 1u) sum += revisions_[layer];
  return sum;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, int32_t layerMask) {
  LinkNewcomers();
  Collider2D* first = nullptr;
  QueryPoint(box2d_, point, [&](Collider2D* c) {
    // Box2D reports fixtures in no useful order, so the lowest id wins, which makes the answer
    // repeatable.
    if (InMask(c, layerMask) && (!first || c->link_.id < first->link_.id)) first = c;
  });
  return first;
}

}  // namespace engine
