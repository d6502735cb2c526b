/*
 * Moves a knife between three states: loose, carried on a fighter's ring, and flying after a drop.
 * GetCollection enters it in the fighter's Collections, UpdateCollectionPosition hands it a place
 * on the ring, and Life, called by the keeper, brings it there. DropCollection cuts the tie and
 * either leaves the knife collectable at once or starts DropFlight, which makes it so at the end.
 * Keeper and the keeper's Collections have to change together. The trigger callbacks turn contacts
 * into hits, pick-ups and wall stops.
 */
#include "game/units/CollectionController.h"

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/units/BallController.h"
#include "game/units/UnitController.h"

using engine::Vec3;
namespace math = engine::math;

namespace {

// World units per second of a dropped knife's flight.
constexpr float kFlightSpeed = 10;
// How far in front of a wall a flying knife's centre stops: its blade still
// meets the wall, so it lies against it.
constexpr float kWallClearance = 0.2f;

// The nearest wall along a ray, or none.
engine::RaycastHit2D WallAlong(Vec3 from, Vec3 way, float length) {
  return engine::Physics2D::Raycast({from.x, from.y}, {way.x, way.y}, length,
                                    engine::LayerMask::GetMask({"Wall"}));
}

// The point itself when it lies inside the walls, otherwise the point in front
// of the wall on its line to the arena's centre (the origin).
Vec3 InsideTheWalls(Vec3 point) {
  const Vec3 planar{point.x, point.y, 0};
  const float length = math::Magnitude(planar);
  // A point at the origin has no direction, and the division below would be by zero.
  if (length == 0) return point;
  const Vec3 way = planar / length;
  const engine::RaycastHit2D wall = WallAlong({0, 0, 0}, way, length);
  // With a wall 10 from the origin, a point 10.5 out moves back to 9.8. A point 9.9 out stays,
  // because the ray ends before it reaches the wall.
  if (!wall || wall.distance - kWallClearance >= length) return point;
  const Vec3 inFront = way * std::max(wall.distance - kWallClearance, 0.0f);
  return {inFront.x, inFront.y, point.z};
}

void Raise(const char* name, UnitController* unit, CollectionController* knife) {
  if (PublicController::Instance) PublicController::Instance->Event(name, unit, knife);
}

// The ball itself stands in when it has no Case. Without a keeper or a ball the result is null,
// which callers have to expect.
engine::SceneObject* CaseOf(const UnitController* keeper) {
  if (!keeper || !keeper->BagTransform) return nullptr;
  return keeper->BagTransform->Case ? keeper->BagTransform->Case
                                    : keeper->BagTransform->gameObject();
}

}  // namespace

CollectionController::~CollectionController() {
  // The list holds plain pointers, so an entry left behind would dangle.
  std::erase(AllActiveCollection, this);
}

void CollectionController::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "Sign", Sign);
  engine::Field(v, "CanGain", CanGain);
  engine::Field(v, "Keeper", Keeper);
  engine::Field(v, "rigibody", rigibody);
}

engine::BoxCollider2D* CollectionController::collider() const {
  return GetComponent<engine::BoxCollider2D>();
}

bool CollectionController::IsOnCase() const {
  const engine::SceneObject* ringCase = CaseOf(Keeper);
  return ringCase && gameObject()->parent() == ringCase;
}

void CollectionController::SetLayer(const char* layerName) {
  const int layer = engine::LayerMask::NameToLayer(layerName);
  // A negative number leaves the object on its present layer.
  if (layer >= 0) gameObject()->SetLayer(layer);
}

void CollectionController::OnEnable() {
  // A knife touches few fighters and walls at once: room for them is made
  // when it first comes into play (copies of a knife start without it), so
  // a round does not allocate as knives first meet them.
  TouchUnitContrller.reserve(4);
  TouchingWalls.reserve(4);
  if (std::find(AllActiveCollection.begin(), AllActiveCollection.end(), this) ==
      AllActiveCollection.end())
    AllActiveCollection.push_back(this);
  // Undoes what a drop sets: a knife disabled in mid-flight has lost the task that would have put
  // its layer and box back.
  SetLayer("Default");
  if (auto* box = collider()) box->SetEnabled(true);
}

void CollectionController::OnDisable() {
  StopAllTasks();
  std::erase(AllActiveCollection, this);
}

// Without Real only a collectable knife that has no keeper is taken. With Real both conditions are
// skipped, and so is everything after the event, which leaves the parenting to Life. A null or
// dead fighter gets nothing in either case.
void CollectionController::GetCollection(UnitController* Unit, int32_t Index, bool Real) {
  if (!Unit || Unit->Hp <= 0) return;
  if (!Real && !(CanGain && !Keeper)) return;
  TouchingWalls.clear();
  // A flight still running would go on moving the knife away from its new keeper.
  if (DropIE) StopTask(DropIE);
  auto& carried = Unit->Collections;
  if (std::find(carried.begin(), carried.end(), this) == carried.end()) {
    // Index is held within the list: with 5 knives carried, -1 inserts at 0 and 99 at 5.
    const auto at = static_cast<std::ptrdiff_t>(
        std::clamp<size_t>(static_cast<size_t>(std::max(Index, 0)), 0, carried.size()));
    carried.insert(carried.begin() + at, this);
  }
  Keeper = Unit;
  canGoToRightWay = true;
  Unit->isUpDateCollectionWay = true;
  // This lays out all the fighter's knives anew and runs Life on each, this one included, so the
  // list entry and Keeper must be set before it.
  Unit->UpdateCollectionPosition();
  CanGain = false;
  isTouchWall = false;
  haveParent = false;
  Raise("AfterCollection", Unit, this);
  if (Real) return;
  isSnach = false;
  // Being parented now, the knife passes IsOnCase at its next Life, and FlyToCase goes straight to
  // the glide.
  if (engine::SceneObject* ringCase = CaseOf(Keeper)) gameObject()->SetParent(ringCase);
  haveParent = true;
  if (Keeper->unitDataPack.KnifePic) ShowKeeperKnifePic();
}

void CollectionController::ShowKeeperKnifePic() {
  const engine::Sprite* pic = Keeper ? Keeper->unitDataPack.KnifePic : nullptr;
  auto* picture = GetComponent<engine::SpriteRenderer>();
  if (pic && picture && picture->sprite != pic) picture->sprite = pic;
}

void CollectionController::CollectionToRightWay(Vec3 Way, float _Time) {
  (void)_Time;
  TargetWay = Way;
  // A shift of 0.1 or less stores the new target without starting another move. The flag is only
  // raised here; the move itself lowers it on arrival.
  if (math::Distance(transform()->localPosition(), Way) > 0.1f) canGoToRightWay = true;
}

void CollectionController::Life() {
  if (!Keeper) return;
  if (canGoToRightWay) {
    if (Keeper->isShow)
      FlyToCase();
    else {
      // Nobody sees the way in, so the knife is put on its place in one step.
      ShowKeeperKnifePic();
      if (engine::SceneObject* ringCase = CaseOf(Keeper)) gameObject()->SetParent(ringCase);
      transform()->SetLocalPosition(TargetWay);
      canGoToRightWay = false;
    }
  }
  engine::SceneObject* ringCase = CaseOf(Keeper);
  if (Keeper->type == UnitController::Type::Unit && ringCase) {
    _StartDiraction = ringCase->transform()->position() - transform()->position();
    if (IsOnCase()) {
      const bool steered = Keeper->isMove;
      // _StartDiraction points from the knife to the ring's centre. Swapping x and y with one sign
      // changed turns it a quarter, so (0, 1) becomes (-1, 0) and the knife lies along the ring
      // while its keeper is steered. Otherwise it turns towards the centre, by 0.4 of the rest per
      // call.
      const Vec3 along = steered ? Vec3(-_StartDiraction.y, _StartDiraction.x, 0) : _StartDiraction;
      transform()->SetRight(math::Lerp(transform()->right(), along, steered ? 1.0f : 0.4f));
    }
  }
  for (size_t i = TouchUnitContrller.size(); i-- > 0;) {
    // The event below can lead to a drop, which clears this list, so the index is tested again on
    // each turn.
    if (i >= TouchUnitContrller.size()) continue;
    UnitController* touched = TouchUnitContrller[i];
    // An invincible fighter stays listed and is hit by a later Life, if the contact lasts until
    // then.
    if (touched->isInvincible) continue;
    TouchUnitContrller.erase(TouchUnitContrller.begin() + static_cast<std::ptrdiff_t>(i));
    Raise("AttackUnit", touched, this);
  }
}

// One frame of the way onto the ring while the keeper is in view.
void CollectionController::FlyToCase() {
  // The way has two stages. In world space the knife moves 1 unit per call until it is within 5 of
  // the case: from 8 away it takes three steps and attaches on the fourth call. Then it glides in
  // local space, covering a fifth of the remaining distance each time, and stops within 0.01.
  engine::SceneObject* ringCase = CaseOf(Keeper);
  if (!ringCase) return;
  if (!IsOnCase()) {
    const Vec3 target = ringCase->transform()->position();
    const Vec3 here = transform()->position();
    if (math::Distance(here, target) > 5) {
      transform()->SetUp(target - here);
      transform()->SetPosition(math::MoveTowards(here, target, 1));
    } else {
      AttachToCase();
    }
    return;
  }
  const Vec3 local = transform()->localPosition();
  if (math::Distance(local, TargetWay) > 0.01f) {
    transform()->SetLocalPosition(math::Lerp(local, TargetWay, 0.2f));
  } else {
    transform()->SetLocalScale(Vec3(1));
    canGoToRightWay = false;
  }
}

void CollectionController::AttachToCase() {
  ShowKeeperKnifePic();
  gameObject()->SetParent(CaseOf(Keeper));
  transform()->SetLocalScale(Vec3(1));
  Raise("Keep", Keeper, this);
  if (isSnach) Raise("SnatchKeep", Keeper, this);
}

void CollectionController::DropCollection(engine::SceneObject* Other, bool _CanGain) {
  // Pending hits go first and the box goes off, so that a dropped knife no longer strikes in its
  // old keeper's name.
  TouchUnitContrller.clear();
  if (auto* box = collider()) box->SetEnabled(false);
  SetLayer("FlyThing");
  gameObject()->SetParent(GameManager_0::Instance ? GameManager_0::Instance->CollectionCase
                                                  : nullptr);
  if (Keeper) {
    // The list is reached through Keeper, so the entry has to go before the pointer is cleared.
    std::erase(Keeper->Collections, this);
    Keeper = nullptr;
  }
  if (_CanGain) {
    CanGain = true;
    return;
  }
  DropTime = world().random().Range(0.7f, 3.0f);
  canGoToRightWay = false;
  DropBreak = false;
  const Vec3 here = transform()->position();
  const Vec3 from = Other ? Other->transform()->position() : here;
  TargetWay = PublicController::GetUnitCorvan(here - from);
  // The flight leads away from Other; a task is started only on an active object.
  if (gameObject()->activeInHierarchy()) DropIE = StartTask(DropFlight(here - from));
}

// The collider is off for the first half of the flight, so no wall contact
// can stop the knife there: its way is cut short of the first wall ahead. A
// knife that already lies in a wall (a ring or a ball pressed into it) is put
// back in front of it first.
float CollectionController::WayBeforeWall(float flightLength) {
  // Besides measuring, this may move the knife, and it reads DropRealDiraction, which must be set
  // before the call. With a wall 4 ahead and a flight of 12 the result is 3.8; with none in reach
  // it is 12.
  const Vec3 start = InsideTheWalls(transform()->position());
  transform()->SetPosition(start);
  const engine::RaycastHit2D wall = WallAlong(start, DropRealDiraction, flightLength);
  return wall ? std::max(wall.distance - kWallClearance, 0.0f) : flightLength;
}

engine::Task CollectionController::DropFlight(Vec3 direction) {
  engine::RandomGenerator& random = world().random();
  const float flightTime = random.Range(0.7f, 3.0f);
  float remaining = flightTime;
  const bool clockwise = random.Range(0, 2) == 0;
  const float spin = static_cast<float>(random.Range(15, 21));
  DropRealDiraction = PublicController::GetUnitCorvan(direction);
  float way = WayBeforeWall(flightTime * kFlightSpeed);
  while (remaining > 0 && !DropBreak) {
    const float dt = world().time().deltaTime;
    remaining -= dt;
    transform()->RotateZ(clockwise ? -spin : spin);
    const Vec3 here = transform()->position();
    // Once the way is used up the step is 0, and the knife spins on the spot until its time runs
    // out.
    const float step = std::min(dt * kFlightSpeed, way);
    way -= step;
    transform()->SetPosition(math::MoveTowards(here, here + DropRealDiraction, step));
    if (auto* box = collider(); box && !box->enabled() && remaining < flightTime * 0.5f)
      box->SetEnabled(true);
    if (!TouchingWalls.empty()) break;
    co_await engine::NextFrame{};
  }
  // Time running out, DropBreak and a wall contact all end here, so a flight that is not stopped
  // from outside leaves the knife collectable.
  SetLayer("Default");
  CanGain = true;
  DropBreak = false;
}

void CollectionController::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::SceneObject* object = other->gameObject();
  if (Keeper) {
    auto* unit = object->GetComponent<UnitController>();
    // A knife still on its way to the ring does no harm; one that shares its object with a
    // BallController does.
    const bool armed = IsOnCase() || GetComponent<BallController>() != nullptr;
    if (unit && unit != Keeper && armed) {
      if (std::find(TouchUnitContrller.begin(), TouchUnitContrller.end(), unit) ==
          TouchUnitContrller.end())
        TouchUnitContrller.push_back(unit);
      // The hit is announced at once, and the entry just made lets the next Life announce it again
      // unless the contact has ended.
      Raise("AttackUnit", unit, this);
    }
    if (auto* knife = object->GetComponent<CollectionController>()) {
      if (!knife->Keeper || !IsOnCase()) {
        if (Keeper->canCollect) {
          const auto& carried = Keeper->Collections;
          // The new knife goes in at this one's place in the list. If this one is not listed,
          // index equals the size and the new one goes to the end.
          const auto index = std::find(carried.begin(), carried.end(), this) - carried.begin();
          knife->GetCollection(Keeper, static_cast<int32_t>(index), false);
        }
      } else if (haveParent && knife->Keeper != Keeper && knife->Keeper->Team != "Hold" &&
                 PublicController::Instance) {
        // Reached when a knife on its ring meets one carried by another fighter whose team is not
        // "Hold".
        PublicController::Instance->Event("TouchKnife", Keeper, knife->Keeper);
      }
    }
  }
  // Carried knives ignore walls. For a loose one, DropBreak ends the loop in DropFlight.
  if (object->CompareTag("Wall") && !Keeper) {
    if (std::find(TouchingWalls.begin(), TouchingWalls.end(), other) == TouchingWalls.end())
      TouchingWalls.push_back(other);
    CanGain = true;
    isTouchWall = true;
    DropBreak = true;
  }
}

// Leaving before the next Life takes back the hit that was still pending.
void CollectionController::OnTriggerExit2D(engine::Collider2D* other) {
  if (auto* unit = other->gameObject()->GetComponent<UnitController>())
    std::erase(TouchUnitContrller, unit);
}
