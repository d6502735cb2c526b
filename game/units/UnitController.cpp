// A fighter's component hooks: registration, first frame, fields, derived
// statistics, and the zones and knives it walks into.
#include "game/units/UnitController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/PublicController.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/Serroundings.h"

using engine::Vec3;
namespace math = engine::math;

namespace {

// Room made up front for what a fighter gathers in a crowded round, so that
// its lists do not grow, and allocate, in the middle of one.
constexpr size_t kRoomForKnives = 128;
constexpr size_t kRoomForRivals = 16;
constexpr size_t kRoomForContacts = 16;

}  // namespace

// AllUnit holds bare pointers, so a fighter has to leave the list before it is gone. Erasing one
// that is not listed does nothing.
UnitController::~UnitController() {
  std::erase(AllUnit, this);
}

void UnitController::Awake() {
  if (std::find(AllUnit.begin(), AllUnit.end(), this) == AllUnit.end()) AllUnit.push_back(this);
}

void UnitController::Start() {
  FirstFrame();
}

// A missing joint, effect or knife in the scene data is left out, with a
// log line, instead of being stepped on every frame.
void UnitController::DropMissingReferences() {
  // Erasing can only shrink the lists, so the sums differ exactly when some entry was null, and
  // one log line covers all three.
  const size_t before = Joints.size() + LifeEffect.size() + Collections.size();
  std::erase(Joints, nullptr);
  std::erase(LifeEffect, nullptr);
  std::erase(Collections, nullptr);
  if (Joints.size() + LifeEffect.size() + Collections.size() != before)
    engine::Log::Warning("fighter " + gameObject()->name() +
                         ": empty entries in Joints, LifeEffect or Collections left out");
}

void UnitController::FirstFrame() {
  DropMissingReferences();
  // PlayerController's Awake does not call this class's, so the player joins the list here. The
  // search keeps a fighter that is already listed from entering twice.
  if (std::find(AllUnit.begin(), AllUnit.end(), this) == AllUnit.end()) AllUnit.push_back(this);
  LateDiraction = Diraction;
  // Starting from the ball's real place, not the default (0, 0, 0), keeps a first comparison from
  // seeing a jump from the origin.
  BagLatePos = BallPosition();
  // These two lookups replace whatever the reflected fields held with the components on this very
  // object.
  lineRenderer = GetComponent<engine::LineRenderer>();
  rigibody = GetComponent<engine::Rigidbody2D>();
  // Reserving leaves the sizes alone, so KnifeCount is unchanged, and a list that outgrows its
  // room still grows.
  Collections.reserve(kRoomForKnives);
  nearestKnives_.reserve(kRoomForKnives);
  AttackTarget.reserve(kRoomForRivals);
  TouchingWalls.reserve(kRoomForContacts);
  Hits.reserve(kRoomForContacts);
  if (BagTransform && BagTransform->Case) BagTransform->Case->ReserveChildren(kRoomForKnives);
  // Traps show no face, and index 0 needs at least one picture in the pack.
  if (IsFighter() && !unitDataPack.FacePices.empty()) ShowFace(0);
}

// A visitor knows each field by its quoted name, so the odd spellings are part of the data:
// renaming a member must leave its string as it is. Running state such as timers, tasks and wall
// contacts is not listed.
void UnitController::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "isActive", isActive);
  engine::Field(v, "isShow", isShow);
  engine::Field(v, "type", type);
  engine::Field(v, "Team", Team);
  engine::Field(v, "Hp", Hp);
  engine::Field(v, "Atk", Atk);
  engine::Field(v, "RealAtk", RealAtk);
  engine::Field(v, "Speed", Speed);
  engine::Field(v, "SpeedAddtion", SpeedAddtion);
  engine::Field(v, "RealSpeed", RealSpeed);
  engine::Field(v, "SpeedBuff", SpeedBuff);
  engine::Field(v, "Diraction", Diraction);
  engine::Field(v, "LastDiraction", LastDiraction);
  engine::Field(v, "canMove", canMove);
  engine::Field(v, "canCollect", canCollect);
  engine::Field(v, "canAttack", canAttack);
  engine::Field(v, "isSubtractBagVelocity", isSubtractBagVelocity);
  engine::Field(v, "isInvincible", isInvincible);
  engine::Field(v, "Hardness", Hardness);
  engine::Field(v, "Length", Length);
  engine::Field(v, "StrongBuff", StrongBuff);
  engine::Field(v, "RotateSpeed", RotateSpeed);
  engine::Field(v, "CenterTransform", CenterTransform);
  engine::Field(v, "BagTransform", BagTransform);
  engine::Field(v, "ShadowPictrue", ShadowPictrue);
  engine::Field(v, "rigibody", rigibody);
  engine::Field(v, "lineRenderer", lineRenderer);
  engine::Field(v, "Joints", Joints);
  engine::Field(v, "Collections", Collections);
  engine::Field(v, "LifeEffect", LifeEffect);
  engine::Field(v, "CollectionDistance", CollectionDistance);
  engine::Field(v, "unitDataPack", unitDataPack);
  engine::Field(v, "smoothness", smoothness);
}

// ---------------------------------------------------------------- statistics

float UnitController::HealthShare() const {
  // The floor of 1 avoids dividing by zero, and the clamp holds the bar within its ends: 30 of 120
  // gives 0.25, 150 of 100 gives 1, and -20 gives 0.
  return std::clamp(static_cast<float>(Hp) / static_cast<float>(std::max(1, LifeHp)), 0.0f, 1.0f);
}

int32_t UnitController::FullHp() const {
  // Level 0 gives 60 and level 3 gives 120; a fraction is cut off, so 86.6 becomes 86. The 64-bit
  // step comes before Saturate narrows the value.
  return engine::math::Saturate(static_cast<int64_t>(unitDataPack.HealthLevel * 20 + 60));
}

float UnitController::AttackLengh() const {
  const float joints = static_cast<float>(Joints.size());
  // Knives count in whole tens, by integer division: 9 add nothing, 10 add 0.1 and 25 add 0.2.
  // With StrongBuff 1, StrongAddtion 0 and 25 knives, s is 3.2.
  const float s = StrongBuff * (StrongAddtion * StrongAddtion + 3) +
                  static_cast<float>(KnifeCount() / 10) * 0.1f;
  // The divisor goes up by one with every eighth joint, so a longer chain does not always reach
  // farther: with s at 3.2, 7 joints give 22.4 but 8 give 12.8. No joints give 0.
  const float d = std::floor(joints * 0.125f + 1);
  return std::fabs(s) / d * joints;
}

Vec3 UnitController::position() const {
  return transform()->position();
}

// A unit without a ball reports its own place, so FirstFrame can ask without checking.
Vec3 UnitController::BallPosition() const {
  return BagTransform ? BagTransform->transform()->position() : position();
}

// Null when the chain is empty or its last joint has no body.
engine::Rigidbody2D* UnitController::LastJointBody() const {
  engine::SceneObject* last = LastJoint();
  return last ? last->GetComponent<engine::Rigidbody2D>() : nullptr;
}

void UnitController::Raise(const char* name, UnitController* a, UnitController* b) {
  // An event raised while there is no PublicController is dropped, not kept for later.
  if (PublicController::Instance) PublicController::Instance->Event(name, a, b);
}

void UnitController::Raise(const char* name, UnitController* unit, CollectionController* knife) {
  if (PublicController::Instance) PublicController::Instance->Event(name, unit, knife);
}

void UnitController::ZeroVelocity(engine::SceneObject* object) {
  // Null is accepted, so the result of LastJoint() can be passed straight in.
  if (!object) return;
  if (auto* body = object->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
}

void UnitController::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::SceneObject* object = other->gameObject();
  // The present count is the next free index: a fighter holding knives 0 to 4 asks for 5.
  // canCollect gates knives only, and zones raise their event regardless.
  if (auto* knife = object->GetComponent<CollectionController>(); knife && canCollect)
    knife->GetCollection(this, KnifeCount(), false);
  if (auto* zone = object->GetComponent<Serroundings>()) Raise(zone->inType.c_str(), this, this);
}

void UnitController::OnTriggerExit2D(engine::Collider2D* other) {
  // Knives need nothing on the way out. The fighter is passed as both units of the event, as on
  // entering.
  if (auto* zone = other->gameObject()->GetComponent<Serroundings>())
    Raise(zone->outType.c_str(), this, this);
}
