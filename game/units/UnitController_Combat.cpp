// Combat: the attack, being killed, being hit and the knives a hit sheds.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/foundation/PublicController.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/UnitController.h"

using engine::Vec3;
namespace math = engine::math;

namespace {

// A team that spares its members: some text, and not the empty one.
bool HasTeam(const std::optional<std::string>& team) {
  return team && !team->empty();
}

// Speed the ball is thrown at, away from the attacker, when a hit lands.
constexpr float kClashImpulse = 60;

}  // namespace

// Starts an attack that FixedLife ends by its timers. Clearing isMove sends Life into its attack
// branch, and canMove stays false until the "Attack" timer runs out.
void UnitController::Attack_0() {
  if (!isActive || !canAttack) return;
  TouchWall = false;
  canAttack = false;
  AddTimer("canAttack", true);
  canMove = false;
  isMove = false;
  // Left running, this timer would reset Hardness and Length in FixedLife in the middle of the
  // attack.
  RemoveTimer("ChainsState");
  RotateSpeed = -9;
  AddTimer("Attack", true);
  isAttack = true;
  Hardness = 1;
  // StrongAddtion is 0.2 times the root of StrongLevel, so level 4 gives 0.4 and a reach of 3.16
  // before the buff.
  Length = StrongBuff * (StrongAddtion * StrongAddtion + 3);
  SetBagVelocity(Vec3(0), 0);
  // Ends a swing still under way, so its angle does not turn the attack aside.
  ChainEulerAngleDifferBreak = true;
  Raise("Attack", this, this);
}

// Takes Source's RealAtk off Hp and runs the death only when none is left. A fighter already at 0
// is turned away at the top, so a death is not run twice.
void UnitController::BeKilled(UnitController* Source) {
  if (Hp <= 0 || isInvincible || !Source) return;
  // A resting fighter with at least 7 knives and the ball within 0.3 of its body is covered by the
  // ring, except against traps.
  const bool shielded = !isMove && KnifeCount() > 6 &&
                        math::Distance(BallPosition(), position()) < 0.3f &&
                        Source->type != Type::Trap;
  if (shielded) return;
  if (HasTeam(Source->Team) && Source->Team == Team) return;
  Hp -= Source->RealAtk;
  // Raised between the loss and the check on Hp, so a listener that restores Hp can still prevent
  // the death.
  Raise("BeforBeKilled", this, Source);
  if (Hp > 0) return;
  // Stopped before the listeners run, so a task started by one of them is not swept away.
  StopAllIE();
  Raise("BeKilled", this, Source);
  // Listeners may take knives out of Collections, one or several at a time. Walking from the end
  // and checking the index again copes with both.
  for (size_t i = Collections.size(); i-- > 0;) {
    if (i >= Collections.size()) continue;
    CollectionController* knife = Collections[i];
    Raise("Snatch", Source, knife);
    Raise("Drop", this, knife);
  }
  SetBagVelocity(Vec3(0), 0);
  if (lineRenderer) lineRenderer->SetEnabled(false);
  SpawnDeathBurst();
  for (engine::SceneObject* effect : LifeEffect) effect->SetActive(false);
  if (BagTransform) BagTransform->gameObject()->SetActive(false);
  if (ShadowPictrue) ShadowPictrue->gameObject()->SetActive(false);
  if (auto* picture = GetComponent<engine::SpriteRenderer>()) picture->color.a = 0;
  ZeroVelocity(LastJoint());
  Raise("AfterBeKilled", this, Source);
  // Switched off last, after the listeners of "AfterBeKilled" have run.
  engine::SceneObject* root = gameObject()->parent() ? gameObject()->parent() : gameObject();
  root->SetActive(false);
}

void UnitController::SpawnDeathBurst() {
  PublicController* hub = PublicController::Instance;
  if (!hub) return;
  engine::SceneObject* burst = hub->GetItem("DeadParticle");
  if (!burst) return;
  const engine::Gradient colour = unitDataPack.DeathParticalColor;
  // The callback captures the hub and a copy of the colour instead of the fighter, so it does not
  // depend on what becomes of the fighter.
  hub->CreatObject("Dead", burst, position(), [hub, colour](engine::SceneObject* object) {
    std::vector<engine::ParticleSystem*> systems;
    object->GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* system : systems) system->colorOverLifetime = colour;
    hub->SetActiveWaitTime(object, false, 2);
    return object;
  });
}

// Knocks the ball back and sheds knives; Hp is not touched here. An attacker is remembered for
// half a second, during which its further hits are ignored, so one long contact counts once.
void UnitController::BeAttacked(UnitController* Source, Vec3 AttackCenterPos, int32_t KinfeCount) {
  if (Hp <= 0 || !Source) return;
  if (std::find(AttackTarget.begin(), AttackTarget.end(), Source) != AttackTarget.end()) return;
  // Lets FixedLife end a running attack at its next check. SetTimer creates nothing, so a fighter
  // that is not attacking is unaffected.
  SetTimer("Attack", 100);
  AttackTarget.push_back(Source);
  StartTask(ForgetAttackTargetTask(Source));
  isAttack = false;
  isUpDateCollectionWay = false;
  canMove = true;
  AddTimer("BeAttack", true);
  // While control is lost, Life pins the last joint to the ball instead of steering the chain's
  // centre; FixedLife gives control back after 0.3 seconds.
  if (isMove) {
    AddTimer("LoseControl", false);
    isLoseControl = true;
    Hardness = 0.9f;
    Length = 0.5f;
  }
  // The knock-back also applies between team mates; the event and the loss of knives below do not.
  SetBagVelocity(BallPosition() - Source->position(), kClashImpulse);
  if (!HasTeam(Source->Team) || Source->Team != Team) {
    Raise("BeAttacked", this, Source);
    if (!Collections.empty()) {
      const int32_t divisor = isMove || isAttack ? 4 : 6;
      // KinfeCount comes from the caller, so the loss is capped at the knives held.
      DropNearestKnives(AttackCenterPos, std::min(KinfeCount / divisor, KnifeCount()));
    }
  }
  Raise("AfterBeAttacked", this, Source);
}

// Sorts the knives by distance into a separate list before dropping any, so a drop may alter
// Collections without upsetting the loop. The list is a member, which lets its storage be reused
// from hit to hit.
void UnitController::DropNearestKnives(Vec3 AttackCenterPos, int32_t count) {
  std::vector<CollectionController*>& nearest = nearestKnives_;
  nearest.clear();
  auto distance = [&](const CollectionController* knife) {
    return math::Distance(knife->transform()->position(), AttackCenterPos);
  };
  for (CollectionController* knife : Collections) {
    const float d = distance(knife);
    // Inserts before the first knife that is strictly farther, so knives at equal distance keep
    // their order.
    auto at = std::find_if(nearest.begin(), nearest.end(),
                           [&](const CollectionController* k) { return distance(k) > d; });
    nearest.insert(at, knife);
  }
  engine::SceneObject* ball = BagTransform ? BagTransform->gameObject() : gameObject();
  for (int32_t i = 0; i < count && size_t(i) < nearest.size(); ++i)
    nearest[size_t(i)]->DropCollection(ball, false);
}

// The pointer serves only as the key to erase and is not dereferenced, so the target may be gone
// by then.
engine::Task UnitController::ForgetAttackTargetTask(UnitController* Target) {
  float remaining = 0.5f;
  while (remaining > 0) {
    remaining -= world().time().deltaTime;
    co_await engine::NextFrame{};
  }
  RemoveAttackTarget(Target);
}

void UnitController::RemoveAttackTarget(UnitController* Target) {
  std::erase(AttackTarget, Target);
}
