// Walls: the flail kept inside the arena, probes and bounces off walls
// touched.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "game/foundation/PublicController.h"
#include "game/units/ArenaWalls.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/UnitController.h"

using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

namespace {

// Speed given to the ball on the axis along which it bounces.
constexpr float kWallBounce = 20;
// How far a chain joint stays in from a wall: half the chain line's width.
constexpr float kJointClearance = 0.3f;

// +20 or -20 along one axis: away from the wall's side.
float AwayFrom(float wallCoordinate, float ownCoordinate) {
  return wallCoordinate > ownCoordinate ? -kWallBounce : kWallBounce;
}

bool HitsCollider(const std::vector<engine::RaycastHit2D>& hits, const engine::Collider2D* wall) {
  for (const engine::RaycastHit2D& hit : hits)
    if (hit.collider == wall) return true;
  return false;
}

}  // namespace

// Pulls joints, ball and knives back inside the arena. Life calls it after moving them and
// LateLife calls it again before drawing.
void UnitController::KeepFlailInsideWalls() {
  engine::SceneObject* lastJoint = LastJoint();
  if (!BagTransform || !lastJoint || !BagTransform->gameObject()->activeInHierarchy()) return;
  const ArenaWalls& arena = ArenaWalls::Of(world());
  for (engine::SceneObject* joint : Joints) {
    // The last joint shares the ball's place and is moved with it below, using the ball's larger
    // clearance.
    if (joint == lastJoint) continue;
    // Almost always inside already: a pose left alone stays kept.
    engine::Transform* t = joint->transform();
    const Vec3 at = t->position();
    const Vec3 in = arena.Keep(at, kJointClearance);
    if (in != at) t->SetPosition(in);
  }
  const Vec3 ball = BallPosition();
  const Vec3 kept = arena.Keep(ball, FlailClearance());
  if (kept != ball) {
    // Both are moved, because Life puts the ball back on the last joint at its next step.
    BagTransform->transform()->SetPosition(kept);
    lastJoint->transform()->SetPosition(kept);
    BounceRingOffWall(kept - ball);
  }
  // A knife still on its way to its place on the ring can lie farther out.
  for (CollectionController* knife : Collections) {
    // Knives that are not on the case are left where they are.
    if (!knife->IsOnCase()) continue;
    engine::Transform* t = knife->transform();
    const Vec3 at = t->position();
    const Vec3 in = arena.Keep(at, KnifeHalfLength(*knife));
    if (in != at) t->SetPosition(in);
  }
}

// The ring meets a wall as the ball would: a free flight into it turns back.
void UnitController::BounceRingOffWall(Vec3 pushed) {
  Vec3 v = BagMoveVelocity;
  auto bounce = [](float push, float& velocity) {
    // Opposite signs mean flight into the wall: a push of 0.5 against a velocity of -8 gives 20. A
    // push of 0 leaves that axis alone.
    if (push * velocity < 0) velocity = push > 0 ? kWallBounce : -kWallBounce;
  };
  bounce(pushed.x, v.x);
  bounce(pushed.y, v.y);
  // With nothing turned the velocity is not set again, which would restart the damping from the
  // present value.
  if (v == BagMoveVelocity) return;
  SetBagVelocity(v);
  // Only a resting flail is carried by physics; otherwise the chain is placed by
  // JoinsFollowCenter.
  if (!isMove && !isAttack)
    if (auto* body = LastJointBody()) body->SetVelocity(Planar(v));
  BagTransform->Life();
}

// How far in the ball must stay for its ring, laid out, to be inside too.
float UnitController::FlailClearance() const {
  const engine::Transform* ball = BagTransform->transform();
  float reach = 0;
  if (const auto* circle = BagTransform->GetComponent<engine::CircleCollider2D>())
    reach = circle->radius * ball->lossyScale().x;
  float ring = 0;
  const CollectionController* any = nullptr;
  for (const CollectionController* knife : Collections)
    if (knife->IsOnCase()) {
      // Measures the knife's place on the ring instead of its present position, so the clearance
      // stays steady while knives travel.
      ring = std::max(ring, math::Magnitude(knife->TargetWay));
      any = knife;
    }
  if (!any) return reach;
  const float scale = any->transform()->parent()->lossyScale().x;
  // The ring's radius is brought to world scale and half a knife added: radius 2.6, scale 1 and
  // half length 0.5 keep the ball 3.1 from the wall.
  return std::max(reach, ring * scale + KnifeHalfLength(*any));
}

// Box sizes are local, so the scale turns them into world units. A knife without a box counts as a
// point.
float UnitController::KnifeHalfLength(const CollectionController& knife) {
  const engine::BoxCollider2D* box = knife.collider();
  return box ? box->size.y * 0.5f * knife.transform()->lossyScale().y : 0;
}

// Probes the walls in contact and then derives the heading Move may use. When the last wall is
// gone, the locks and KeepTouchWall are released and Move sets the heading itself again.
void UnitController::WallCollideJudge() {
  if (TouchingWalls.empty()) {
    Hits.clear();
    KeepTouchWall = false;
    LockVertical = LockHorizontal = false;
    return;
  }
  const engine::Collider2D* ballCollider =
      BagTransform ? BagTransform->GetComponent<engine::Collider2D>() : nullptr;
  for (size_t w = 0; w < TouchingWalls.size(); ++w) {
    engine::Collider2D* wall = TouchingWalls[w];
    // When a resting ball meets a wall the chain is gathered on the body, once: TouchWall bars a
    // repeat until Attack_0 lowers it.
    if (!TouchWall && !isMove && !isAttack && ballCollider &&
        engine::Physics2D::IsTouching(ballCollider, wall)) {
      for (engine::SceneObject* joint : Joints) joint->transform()->SetPosition(position());
      TouchWall = true;
    }
    // A round wall has no side to probe, so the ball is sent towards the world's origin.
    if (wall->gameObject()->name() == "Wall_Circle") {
      SetBagVelocity(PublicController::GetUnitCorvan(-position()) * kWallBounce);
      KeepTouchWall = true;
      continue;
    }
    ProbeWall(wall);
  }
  // Dropping the blocked axis lets the fighter slide: heading (0.6, 0.8) with the vertical locked
  // becomes (0.6, 0).
  RealDiraction = {LockHorizontal ? 0.0f : Diraction.x, LockVertical ? 0.0f : Diraction.y, 0};
}

// Casts rays of length 1 up, down, left and right. A hit turns the ball's velocity on that axis
// away from the wall's centre and decides the lock.
void UnitController::ProbeWall(engine::Collider2D* wall) {
  const Vec3 here = position();
  const Vec3 wallPos = wall->transform()->position();
  const Vec2 origin = Planar(here);
  const Vec2 probes[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  // Only the last probe's hits are kept; the others just ask about the wall.
  auto hitsWall = [&](int p) {
    if (p < 3) return engine::Physics2D::RayHits(wall, origin, probes[p], 1);
    engine::Physics2D::RaycastAll(origin, probes[p], 1, engine::LayerMask::kEverything, Hits);
    return HitsCollider(Hits, wall);
  };
  for (int p = 0; p < 4; ++p) {
    if (!hitsWall(p)) continue;
    if (p < 2) {
      SetBagVelocity(Vec3(BagMoveVelocity.x, AwayFrom(wallPos.y, here.y), 0));
      // The axis is locked only when heading towards the side that was hit, so the fighter can
      // still move away from the wall.
      LockVertical = p == 0 ? Diraction.y > 0 : Diraction.y < 0;
    } else {
      SetBagVelocity(Vec3(AwayFrom(wallPos.x, here.x), BagMoveVelocity.y, 0));
      LockHorizontal = p == 2 ? Diraction.x < 0 : Diraction.x > 0;
    }
  }
}

// Locks are not touched here; WallCollideJudge releases them once the list is empty.
void UnitController::TouchWallExit(engine::Collider2D* wallCollider) {
  std::erase(TouchingWalls, wallCollider);
}

// The wall's name picks the axis that turns, and any other name leaves the velocity as it is. For
// "Wall_Horizontal" at x 10 and a fighter at x 8, x becomes -20.
Vec3 UnitController::NamedWallBounce(const engine::SceneObject* wall, Vec3 from) const {
  const Vec3 wallPos = wall->transform()->position();
  const std::string& name = wall->name();
  return {name == "Wall_Horizontal" ? AwayFrom(wallPos.x, from.x) : BagMoveVelocity.x,
          name == "Wall_Vertical" ? AwayFrom(wallPos.y, from.y) : BagMoveVelocity.y, 0};
}

// A moving or attacking fighter only records the wall here, and its bounce is left to the probes
// in WallCollideJudge.
void UnitController::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("Wall")) return;
  if (!isMove && !isAttack) SetBagVelocity(NamedWallBounce(c.gameObject, position()));
  // A wall is listed once, so it is probed once per step and a single erase on exit clears it.
  if (std::find(TouchingWalls.begin(), TouchingWalls.end(), c.collider) == TouchingWalls.end())
    TouchingWalls.push_back(c.collider);
  // From here on Move leaves RealDiraction alone, until WallCollideJudge finds no wall left.
  KeepTouchWall = true;
}

void UnitController::OnCollisionExit2D(const engine::Collision2D& c) {
  if (c.gameObject && c.gameObject->CompareTag("Wall")) TouchWallExit(c.collider);
}
