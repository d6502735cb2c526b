/*
 * Passes what the ball touches on to its keeper: a loose knife is collected, a rival fighter is
 * announced as "BallTouch", and a wall turns the velocity round. The velocity itself is kept in
 * the keeper's BagMoveVelocity, so a bounce changes that and reaches the ball's body at the next
 * Life, if the keeper has lost control then.
 */
#include "game/units/BallController.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/PublicController.h"
#include "game/units/CollectionController.h"
#include "game/units/UnitController.h"

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kWallBounce = 20;
// A wall at 8 and a ball at 5 give -20; equal coordinates give +20.
float AwayFrom(float wallCoordinate, float ownCoordinate) {
  return wallCoordinate > ownCoordinate ? -kWallBounce : kWallBounce;
}
}  // namespace

void BallController::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "Keeper", Keeper);
  engine::Field(v, "Case", Case);
}

void BallController::Life() {
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!body || !Keeper) return;
  body->SetVelocity(Keeper->isLoseControl ? Vec2(Keeper->BagMoveVelocity) : Vec2(0, 0));
}

void BallController::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!Keeper) return;
  engine::SceneObject* object = other->gameObject();
  PublicController* hub = PublicController::Instance;
  if (Keeper->type == UnitController::Type::Unit) {
    if (auto* knife = object->GetComponent<CollectionController>()) {
      // GetCollection refuses a knife that has a keeper, so the owner read next is either its
      // earlier keeper or, for a loose knife just taken, this ball's own.
      knife->GetCollection(Keeper, 0, false);
      UnitController* owner = knife->Keeper;
      if (hub && owner && owner != Keeper && owner->type == UnitController::Type::Unit)
        hub->Event("BallTouch", owner, Keeper);
    } else if (auto* unit = object->GetComponent<UnitController>(); hub && unit && unit != Keeper) {
      hub->Event("BallTouch", unit, Keeper);
    }
  }
  if (object->CompareTag("Wall")) BounceOffWall(other);
}

void BallController::BounceOffWall(engine::Collider2D* wall) {
  const Vec3 ball = transform()->position();
  const Vec3 wallPos = wall->transform()->position();
  const Vec2 probes[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  // Each probe asks only about this wall, not for every hit along it.
  for (int p = 0; p < 4; ++p) {
    if (!engine::Physics2D::RayHits(wall, Vec2(ball) + probes[p], probes[p], 1)) continue;
    // Read afresh for each probe, so a wall hit both above and to the side changes both axes.
    const Vec3 current = Keeper->BagMoveVelocity;
    if (p < 2)
      Keeper->SetBagVelocity(Vec3(current.x, AwayFrom(wallPos.y, ball.y), 0));
    else
      Keeper->SetBagVelocity(Vec3(AwayFrom(wallPos.x, ball.x), current.y, 0));
  }
  // Runs even when no probe hit: the wall's name alone can then turn one axis.
  Keeper->SetBagVelocity(Keeper->NamedWallBounce(wall->gameObject(), ball));
}
