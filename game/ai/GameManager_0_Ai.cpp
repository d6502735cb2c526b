// The enemies' per-frame decisions: draw a state from the rates, react to
// armed or attacking neighbours, look ahead along the heading, then play
// the state through the fighter's own moves.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ai/AiUnit.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/UnitController.h"

namespace {

using engine::Vec3;
namespace math = engine::math;

// These names go to RollRate when a caller brings no list of its own. WalkEscape is absent because
// it needs a Target to run from, which SeeKnife sets together with the state.
const std::vector<std::string> kStandardStates = {"Idle",      "Walk",       "Follow",
                                                  "Attack",    "Collecting", "Escape",
                                                  "WalkRound", "AttackWalk", "AttackContinuity"};

constexpr float kRayLength = 20;
constexpr float kPowerfulScanRange = 12;
constexpr float kWalkAvoidRange = 6;
constexpr float kCollectAlarmRange = 12;
constexpr float kCollectStrikeRange = 6;
constexpr float kEscapeRange = 8;
constexpr float kEscapeTime = 0.5f;

Vec3 Planar(Vec3 v) {
  return {v.x, v.y, 0};
}

Vec3 PositionOf(const engine::SceneObject* object) {
  return object->transform()->position();
}

// A fighter without a BagTransform counts as its own ball, so range tests need no null check.
Vec3 BallOf(const UnitController& fighter) {
  return fighter.BagTransform ? fighter.BagTransform->transform()->position() : fighter.position();
}

float PlanarAngle(Vec3 a, Vec3 b) {
  return math::Angle(Planar(a), Planar(b));
}

// One AI call: the record, its fighter and the manager it acts through.
class AiStep {
 public:
  // record.Unit is dereferenced here, so it must not be null; UnitAiLogic checks that first. The
  // step keeps only references and lives for a single call.
  AiStep(GameManager_0& manager, AiUnit& record)
      : manager_(manager), A(record), U(*record.Unit), random_(manager.world().random()) {}

  // The order matters: a state is drawn only once ActionTime has run out, the scan and the ray may
  // then replace it, and Perform plays whatever is left in the same call. A step that leaves
  // ActionTime at 0 or below thereby asks for a fresh draw on the next call.
  void Run(const std::vector<std::string>& rates) {
    manager_.unit = &U;
    if (A.ActionTime <= 0) DrawState(rates);
    if (A.isPowerfulMode) PowerfulScan();
    if (A.isOpenRay) RayProbe();
    Perform();
  }

 private:
  float FrameTime() const { return manager_.world().time().deltaTime; }
  float PhysicsStep() const { return manager_.world().time().fixedDeltaTime; }
  Vec3 RandomDirection() {
    float x = random_.Range(-1.0f, 1.0f);
    float y = random_.Range(-1.0f, 1.0f);
    return {x, y, 0};
  }
  bool TouchesWall() const { return U.TouchWall || U.KeepTouchWall; }

  // Visits every living fighter other than U in list order until visit
  // returns true.
  template <class Visit>
  void ForOthers(Visit visit) const {
    for (UnitController* c : UnitController::AllUnit)
      if (c && c != &U && c->Hp > 0 && visit(*c)) return;
  }

  // Eases from LastDiraction to the goal as RotateTime runs down: with a length of 2 and 1.5 left,
  // the weight is 0.25. A length of 0 means no easing and would otherwise divide by zero.
  Vec3 TurnBlend(Vec3 goal) const {
    if (A.RotateTimeLengh == 0) return goal;
    return math::Lerp(A.LastDiraction, goal,
                      (A.RotateTimeLengh - A.RotateTime) / A.RotateTimeLengh);
  }

  void DrawState(const std::vector<std::string>& rates) {
    A.State = A.RollRate(rates);
    A.RunNextState();
    // Range leaves out its upper end for integers, so the draw is 0 to 69 and a rate of 35 holds
    // half the time.
    A.isPowerfulMode = random_.Range(0, 70) < A.PowerfulModeRate;
    // Drawn before the call below because C++ does not fix the order in which arguments are
    // evaluated, and the same seed should give the same draws.
    Vec3 direction = RandomDirection();
    A.SetDiration(direction, random_.Range(0.3f, 4.0f));
    // Walk, Collecting and Attack keep this time; the states named below draw again. Escape starts
    // at 0 because it counts up to kEscapeTime, and it adds its first frame time before ActionTime
    // is next tested, so it is not drawn over.
    A.ActionTime = random_.Range(1.0f, 6.0f);
    if (A.State == "WalkRound")
      A.ActionTime = random_.Range(0.8f, 1.7f);
    else if (A.State == "Idle")
      A.ActionTime = random_.Range(0.5f, 2.5f);
    else if (A.State == "Follow")
      A.ActionTime = random_.Range(6.0f, 8.0f);
    else if (A.State == "AttackWalk")
      A.ActionTime = random_.Range(1.0f, 1.8f);
    else if (A.State == "AttackContinuity")
      A.ActionTime = random_.Range(0.8f, 1.6f);
    else if (A.State == "Escape")
      A.ActionTime = 0;
  }

  // Armed fighters charge whoever is in reach; otherwise an attacking
  // neighbour is met head-on, fled from or waited out.
  void PowerfulScan() {
    // A chain of 5 joints with a Length of 2 reaches 2 * 5 - 1 = 9. Without joints the result is
    // -1, which no distance meets.
    const float reach = U.Length * static_cast<float>(U.Joints.size()) - 1;
    ForOthers([&](UnitController& c) {
      float ballDistance = math::Distance(U.position(), BallOf(c));
      if (ballDistance > kPowerfulScanRange) return false;
      if (U.KnifeCount() > 3 && ballDistance <= reach) {
        U.Move(c.position() - U.position());
        A.State = "Attack";
        return true;
      }
      if (!c.isAttack) return false;
      if (!U.isMove) {
        U.Move(c.position() - U.position());
        A.State = "Attack";
      } else if (PlanarAngle(BallOf(c) - U.position(), -U.transform()->up()) < 60) {
        // The angle is taken from the direction opposite the fighter's up axis: a ball 150 degrees
        // off up is 30 off its reverse, under 60, and leads here.
        A.State = "Escape";
      } else {
        A.State = "Idle";
      }
      return true;
    });
  }

  void RayProbe() {
    const Vec3 from = U.position();
    const engine::Vec2 origin{from.x, from.y}, heading{U.Diraction.x, U.Diraction.y};
    if (!KnivesSteer()) {
      // Only a touched wall on the ray is left to matter: ask about those
      // walls alone instead of collecting every hit through the crowd.
      manager_.EnemyRayCastHits.clear();
      if (TouchedWallAhead(origin, heading)) TurnFromWall(from);
      return;
    }
    engine::Physics2D::RaycastAll(origin, heading, kRayLength, engine::LayerMask::kEverything,
                                  manager_.EnemyRayCastHits);
    for (const engine::RaycastHit2D& hit : manager_.EnemyRayCastHits) {
      manager_.EnemyRayCastHit = hit;
      if (!hit.collider) continue;
      engine::SceneObject* object = hit.collider->gameObject();
      // A wall ahead matters only once the fighter's body touches it; it then ends the probe, so
      // knives later in the list are not looked at.
      if (object->CompareTag("Wall") && TouchesBody(hit.collider)) {
        TurnFromWall(from);
        return;
      }
      auto* knife = object->GetComponent<CollectionController>();
      if (knife && knife->Keeper && knife->Keeper != &U) SeeKnife(*knife, *object);
    }
  }

  void TurnFromWall(Vec3 from) {
    // The reverse of the position points at the world origin, where the map is centred, as
    // MapOutline in Debug_0 has it.
    A.AiDiraction = -from;
    A.ActionTime = random_.Range(0.0f, 0.5f);
  }

  // Knives others hold change only these states, unless a trap holds one.
  bool KnivesSteer() const {
    // SeeKnife has a branch of its own for these three states. In any other state only a trap's
    // knife makes a difference, so the full ray is worth casting only while some trap holds one.
    const std::string& state = A.State;
    if (state == "Walk" || state == "Follow" || state == "Collecting") return true;
    const auto& knives = CollectionController::AllActiveCollection;
    return std::any_of(knives.begin(), knives.end(), [this](const CollectionController* knife) {
      return knife->Keeper && knife->Keeper != &U &&
             knife->Keeper->type == UnitController::Type::Trap;
    });
  }

  // The fighter's own colliders: a solid one and a trigger.
  template <class Visit>
  bool AnyOwnCollider(Visit visit) const {
    for (const auto& component : U.gameObject()->components()) {
      const engine::Collider2D* own = component->AsCollider2D();
      if (own && visit(own)) return true;
    }
    return false;
  }

  bool TouchesBody(const engine::Collider2D* wall) const {
    return AnyOwnCollider(
        [wall](const engine::Collider2D* own) { return engine::Physics2D::IsTouching(wall, own); });
  }

  // Whether the ray would meet a wall the fighter touches.
  bool TouchedWallAhead(engine::Vec2 origin, engine::Vec2 heading) {
    std::vector<engine::Collider2D*>& contacts = manager_.EnemyContacts;
    return AnyOwnCollider([&](const engine::Collider2D* own) {
      engine::Physics2D::GetContacts(own, contacts);
      return std::any_of(contacts.begin(), contacts.end(), [&](const engine::Collider2D* other) {
        return other->gameObject()->CompareTag("Wall") &&
               engine::Physics2D::RayHits(other, origin, heading, kRayLength);
      });
    });
  }

  void SeeKnife(const CollectionController& knife, engine::SceneObject& object) {
    UnitController& keeper = *knife.Keeper;
    if (keeper.type == UnitController::Type::Trap) {
      A.Target = keeper.gameObject();
      A.State = "WalkEscape";
      return;
    }
    Vec3 offset = PositionOf(&object) - U.position();
    if (A.State == "Walk") {
      if (PlanarAngle(offset, A.AiDiraction) < 60) {
        Vec3 away = RandomDirection();
        A.SetDiration(away, random_.Range(0.1f, 0.5f));
      }
    } else if (A.State == "Follow") {
      if (math::Magnitude(Planar(offset)) <= U.AttackLengh() * 0.35f) {
        A.SetNextState("Walk");
        A.ActionTime = 0;
        DelayedAttack(0);
      }
    } else if (A.State == "Collecting") {
      A.State = "Escape";
    }
  }

  // The closure holds the record and not this step, which is gone by the time a delayed strike
  // fires; the record has to outlive the wait. With no publicController there is nothing to wait
  // on, so only a delay of 0 or less strikes, and does so at once.
  void DelayedAttack(float delay) {
    AiUnit* record = &A;
    auto strike = [record] { record->State = "Attack"; };
    if (manager_.publicController)
      manager_.publicController->WaitTimeEvent(delay, false, "", strike);
    else if (delay <= 0)
      strike();
  }

  // The chain picks one method per call, so a State set inside that method is first played on the
  // next call. TrueFollow is left alone entirely, while an unknown name falls to Rest, which stops
  // the fighter and asks for a new draw.
  void Perform() {
    const std::string& state = A.State;
    if (state == "WalkRound")
      WalkRound();
    else if (state == "WalkEscape")
      WalkEscape();
    else if (state == "Walk")
      Walk();
    else if (state == "Idle")
      Idle();
    else if (state == "Collecting")
      Collecting();
    else if (state == "Follow")
      Follow();
    else if (state == "Attack")
      Attack();
    else if (state == "AttackWalk")
      AttackWalk();
    else if (state == "Escape")
      Escape();
    else if (state == "AttackContinuity")
      AttackContinuity();
    else if (state != "TrueFollow")
      Rest();
  }

  void WalkRound() {
    // Turning (x, y) into (-y, x) is a quarter turn to the left. Blending in a part of it bends
    // the path: from (1, 0) a weight of 0.25 gives (0.75, 0.25).
    Vec3 D = U.Diraction;
    U.Move(math::Lerp(D, Vec3{-D.y, D.x, 0}, random_.Range(0.1f, 0.4f)));
    A.ActionTime -= FrameTime();
  }

  void WalkEscape() {
    A.RotateTime -= PhysicsStep();
    A.ActionTime -= PhysicsStep();
    if (A.Target)
      U.Move(TurnBlend(-A.AiDiraction));
    else
      A.ActionTime = 0;
  }

  void Walk() {
    U.Move(TurnBlend(A.AiDiraction));
    A.RotateTime -= PhysicsStep();
    A.ActionTime -= PhysicsStep();
    // The visitor returns false throughout, so each near fighter is considered and the last one in
    // the way sets the new direction. Move has already been called, so the turn shows on the next
    // call.
    ForOthers([&](UnitController& c) {
      Vec3 toBall = BallOf(c) - U.position();
      if (math::Magnitude(Planar(toBall)) > kWalkAvoidRange) return false;
      if (c.isAttack && A.RollRate(std::vector<std::string>{}) == "Escape") A.State = "Escape";
      if (PlanarAngle(toBall, A.AiDiraction) < 80) {
        Vec3 away = RandomDirection();
        A.SetDiration(away, random_.Range(0.3f, 1.0f));
      }
      return false;
    });
    // Tested last, so touching a wall overrides an Escape chosen just above.
    if (TouchesWall()) ChaseAfterWall();
  }

  void ChaseAfterWall() {
    A.State = "Follow";
    A.ActionTime = random_.Range(1.0f, 4.0f);
  }

  void Idle() {
    if (U.KnifeCount() == 0) {
      A.SetNextState("Collecting");
      A.ActionTime = 0;
    }
    U.isMove = false;
    A.ActionTime -= PhysicsStep();
  }

  float DistanceTo(const engine::SceneObject* object) const {
    return math::Distance(Planar(U.position()), Planar(PositionOf(object)));
  }

  void PickKnife() {
    for (CollectionController* knife : CollectionController::AllActiveCollection) {
      if (!knife || knife->Keeper || !knife->CanGain) continue;
      // Without a target the first free knife is taken as it comes; later calls move on to nearer
      // ones, and only a strictly nearer knife replaces the target.
      if (!A.Target) {
        A.Target = knife->gameObject();
        return;
      }
      if (DistanceTo(knife->gameObject()) < DistanceTo(A.Target)) A.Target = knife->gameObject();
    }
  }

  void Collecting() {
    // Follow and the trap branch leave a fighter in the same Target field; only an object carrying
    // a knife component is kept here.
    if (A.Target && !A.Target->GetComponent<CollectionController>()) A.Target = nullptr;
    PickKnife();
    ForOthers([&](UnitController& c) {
      if (!c.isAttack || math::Distance(U.position(), BallOf(c)) > kCollectAlarmRange) return false;
      A.ActionTime = 0;
      return true;
    });
    if (A.Target) GoForKnife();
    if (TouchesWall()) ChaseAfterWall();
    A.ActionTime -= PhysicsStep();
  }

  void GoForKnife() {
    A.RotateTime -= PhysicsStep();
    U.Move(TurnBlend(PositionOf(A.Target) - U.position()));
    auto* knife = A.Target->GetComponent<CollectionController>();
    if (!knife) return;
    if (DistanceTo(A.Target) <= kCollectStrikeRange) {
      bool drawn = A.RollRate(std::vector<std::string>{}) == "Collecting";
      if (drawn || knife->isTouchWall) A.State = "Attack";
    }
    if (std::find(U.Collections.begin(), U.Collections.end(), knife) != U.Collections.end()) {
      A.SetDiration({0, 0, 0}, random_.Range(0.8f, 3.0f));
      A.Target = nullptr;
    }
  }

  void PickFighter() {
    const std::vector<UnitController*>& candidates =
        A.EnmityUnits.empty() ? UnitController::AllUnit : A.EnmityUnits;
    for (UnitController* c : candidates) {
      if (!c || c->type == UnitController::Type::Trap) continue;
      // A fallen fighter is struck from EnmityUnits, one per call. When AllUnit is being scanned
      // that list is empty, so the find fails and the loop goes on.
      if (c->Hp < 1) {
        auto it = std::find(A.EnmityUnits.begin(), A.EnmityUnits.end(), c);
        if (it == A.EnmityUnits.end()) continue;
        // The scan ends here, so erasing under the loop is safe.
        A.EnmityUnits.erase(it);
        return;
      }
      if (c == &U || c->Team == U.Team) continue;
      if (!A.Target || DistanceTo(c->gameObject()) < DistanceTo(A.Target))
        A.Target = c->gameObject();
    }
  }

  void Follow() {
    if (A.Target && !A.Target->GetComponent<UnitController>()) A.Target = nullptr;
    PickFighter();
    if (!A.Target) A.ActionTime = 0;
    A.ActionTime -= FrameTime();
    if (!A.Target) return;
    U.Move(PositionOf(A.Target) - U.position());
    auto* target = A.Target->GetComponent<UnitController>();
    if (!target || target->Hp <= 0) {
      A.Target = nullptr;
      return;
    }
    // Higher difficulty shortens the wait: 1 gives 5 * 0.02 = 0.1 seconds, 6 gives none.
    const float delay = static_cast<float>(6 - manager_.GameDifficulty) * 0.02f;
    if (math::Distance(U.position(), BallOf(*target)) <= U.AttackLengh() * 0.35f)
      CloseInOnBall(delay);
    if (math::Distance(U.position(), target->position()) <= U.AttackLengh()) {
      A.SetNextState("Walk");
      A.ActionTime = 0;
      DelayedAttack(delay);
    }
  }

  void CloseInOnBall(float delay) {
    static const std::vector<NumberPack> choices = {
        NumberPack("Attack", 10, 0), NumberPack("Escape", 1, 0), NumberPack("WalkRound", 3, 0)};
    const std::string choice = A.RollRate(choices);
    if (choice == "Attack") {
      A.SetNextState("Walk");
      A.ActionTime = 0;
      DelayedAttack(delay);
    } else {
      A.SetNextState(choice);
      A.ActionTime = 0;
    }
  }

  // Low ranks aim wide, the top rank and beyond aim true.
  void Attack() {
    const int32_t rank = PlayerData_0::Instance().data.RankingNumber;
    // Rank 0 gives a spread of 45, rank 11 gives 44 * 45 / 55 = 36 and rank 55 gives 0; beyond
    // that the negative result is cut to 0. Multiplying before the integer division matters, as 44
    // / 55 alone would already be 0.
    const float spread = static_cast<float>(std::max(0, ((55 - rank) * 45) / 55));
    Vec3 aim = math::RotateZ(U.Diraction, random_.Range(-spread, spread));
    A.SetDiration(aim, 0);
    U.Move(A.AiDiraction);
    if (U.KnifeCount() >= 1) U.Attack_0();
    A.ActionTime = 0;
  }

  void AttackWalk() {
    // The strike waits until the ball has come within 0.1 of the body; a fighter without a
    // BagTransform meets that at once, at distance 0.
    if (U.canAttack && math::Distance(U.position(), BallOf(U)) <= 0.1f)
      U.Attack_0();
    else
      U.isMove = false;
    A.ActionTime -= FrameTime();
  }

  void Escape() {
    A.ActionTime += FrameTime();
    // This heading serves when nobody is near; the first fighter within range replaces it with the
    // direct line away from that body.
    U.Move(-A.AiDiraction);
    ForOthers([&](UnitController& c) {
      if (math::Distance(U.position(), c.position()) > kEscapeRange) return false;
      U.Move(U.position() - c.position());
      return true;
    });
    if (A.ActionTime > kEscapeTime) {
      A.State = "Idle";
      A.ActionTime = random_.Range(1.5f, 2.0f);
    }
  }

  void AttackContinuity() {
    if (!U.canAttack) {
      U.Move(A.AiDiraction);
    } else {
      U.Attack_0();
      Vec3 direction = RandomDirection();
      A.SetDiration(direction, 0);
    }
    A.ActionTime -= FrameTime();
  }

  void Rest() {
    U.isMove = false;
    A.ActionTime = 0;
  }

  GameManager_0& manager_;
  AiUnit& A;
  UnitController& U;
  engine::RandomGenerator& random_;
};

}  // namespace

// A record without a fighter is passed over; this check is what lets AiStep hold U as a reference.
void GameManager_0::UnitAiLogic(AiUnit& aiUnit, const std::vector<std::string>& Rates) {
  if (!aiUnit.Unit) return;
  AiStep(*this, aiUnit).Run(Rates);
}

void GameManager_0::UnitAiLogic(AiUnit& aiUnit) {
  UnitAiLogic(aiUnit, kStandardStates);
}
