// The chain and the ball: joints following the body, the line drawn along
// them, the ball's velocity, sharp turns and the knife ring's layout.
#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/World.h"
#include "game/foundation/PublicController.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/UnitController.h"

using engine::Vec3;
namespace math = engine::math;

namespace {

// Built once: the chain-angle task restarts at every sharp turn.
const std::string kChainAngleTask = "ChangChainEulerAngleDiffer";

}  // namespace

// Lays the chain out behind the body. The first joint is drawn to a point RealLenght behind the
// centre, against its up, and the joints after it are drawn to points behind the one ahead. Since
// a joint is blended from its own last pose, the chain lags and bends in a turn. Life calls this
// while the fighter moves or attacks.
void UnitController::JoinsFollowCenter() {
  if (Joints.size() < 2 || !CenterTransform) return;
  const engine::Transform* centre = CenterTransform->transform();
  engine::Transform* first = Joints[0]->transform();
  const Vec3 centreUp = centre->up();
  // Covers 70 percent of the gap per call, whatever the frame time: with the centre still, a gap
  // of 1 is 0.3 after one call and 0.09 after two.
  first->SetPosition(
      math::Lerp(first->position(), centre->position() - centreUp * RealLenght, 0.7f));
  // Hardness is the share of the turn taken per call. At 1, as Attack_0 sets it, the joint takes
  // the centre's up at once; at 0.3 it trails.
  first->SetUp(math::Lerp(first->up(), centreUp, Hardness));
  const Vec3 firstUp = first->up(), firstPosition = first->position();
  if (!isShow) {
    // Out of view the chain folds onto its first joint: one turn for all.
    const engine::Quat turn = math::UpRotation(firstUp);
    for (size_t i = 1; i < Joints.size(); ++i) {
      engine::Transform* joint = Joints[i]->transform();
      joint->SetRotation(turn);
      joint->SetPosition(firstPosition);
    }
    return;
  }
  // Grows by one for every eight joints, so a chain of many joints is packed closer: 7 joints give
  // 1, 8 give 2, 16 give 3.
  const float divisor = std::floor(static_cast<float>(Joints.size()) * 0.125f + 1);
  // The knife count is divided as an integer, so the chain lengthens in steps of ten knives: with
  // RealLenght 1, 25 knives and 8 joints the spacing is (1 + 0.2) / 2 = 0.6.
  const float spacing = (RealLenght + static_cast<float>(KnifeCount() / 10) * 0.1f) / divisor;
  // The joints are siblings, so placing one leaves the others' poses as
  // they are: each joint's pose is read once, just after it is placed, and
  // handed to the one behind it.
  Vec3 aheadUp = firstUp, aheadPosition = firstPosition;
  for (size_t i = 1; i < Joints.size(); ++i) {
    engine::Transform* joint = Joints[i]->transform();
    joint->SetUp(math::Lerp(joint->up(), aheadUp, Hardness));
    joint->SetPosition(math::Lerp(joint->position(), aheadPosition - aheadUp * spacing, 0.7f));
    aheadUp = joint->up();
    aheadPosition = joint->position();
  }
}

// Point 0 is taken from the body's centre instead of the first joint, so the line starts on the
// body. JointLinePoints is sized by UnitInitalize and ReSetJoinsPosition; while it is empty the
// renderer gets its count but no positions.
void UnitController::WriteLine() {
  if (!lineRenderer) return;
  const int count = static_cast<int>(Joints.size());
  if (lineRenderer->positionCount() != count) lineRenderer->SetPositionCount(count);
  if (JointLinePoints.empty()) return;
  for (size_t i = 0; i < JointLinePoints.size() && i < Joints.size(); ++i)
    JointLinePoints[i] = i == 0 && CenterTransform ? CenterTransform->transform()->position()
                                                   : Joints[i]->transform()->position();
  for (int i = 0; i < count && size_t(i) < JointLinePoints.size(); ++i)
    lineRenderer->SetPosition(i, JointLinePoints[size_t(i)]);
}

// A zero Corvan keeps the ball's present heading and changes its speed alone. The initial velocity
// is written too, because FixedLife blends from it; a TheForce of 0 stops the ball.
void UnitController::SetBagVelocity(Vec3 Corvan, float TheForce) {
  const Vec3 v = math::Magnitude(Corvan) > 0 ? Corvan : BagMoveVelocity;
  BagMoveInitalVelocity = BagMoveVelocity = PublicController::GetUnitCorvan(v) * TheForce;
}

// Takes the velocity as given, for bounces that turn one axis and keep the other.
void UnitController::SetBagVelocity(Vec3 Corvan) {
  BagMoveInitalVelocity = BagMoveVelocity = Corvan;
}

// Replaces the velocity that FixedLife's damping ends at; it does not add to the one set before.
void UnitController::AddBagVelocity(Vec3 Corvan, float TheForce) {
  BagMoveVelocityDiffer = PublicController::GetUnitCorvan(Corvan) * TheForce;
}

// The running task is stopped first, so that two tasks never write ChainEulerAngleDiffer in turn.
// The new one sets out from the angle the old one had reached.
void UnitController::ChangChainEulerAngleDiffer(float End, float time) {
  StopIE(kChainAngleTask);
  StartIE(kChainAngleTask, ChainAngleTask(End, time));
}

// Eases the angle from its present value to End over the given seconds, then drops it to 0. From 0
// to 90 in 0.4 seconds, the angle is 22.5 when 0.3 seconds remain.
engine::Task UnitController::ChainAngleTask(float End, float time) {
  const float total = time;
  const float start = ChainEulerAngleDiffer;
  float remaining = time;
  for (;;) {
    // Checked before the division below, so a time of 0 ends the task without dividing by zero.
    // The break flag is lowered here, so one request ends one run.
    if (remaining <= 0 || ChainEulerAngleDifferBreak) {
      ChainEulerAngleDifferBreak = false;
      ChainEulerAngleDiffer = 0;
      co_return;
    }
    remaining -= world().time().deltaTime;
    ChainEulerAngleDiffer = math::Lerp(start, End, (total - remaining) / total);
    co_await engine::NextFrame{};
  }
}

// Derives the working length and speed, expires the state timers and then looks for a sharp turn.
// RealLenght is taken before the timers below change Length, so a new Length takes effect on the
// next call. GetTimer advances what it reads: a second read in the same frame would make a state
// end early.
void UnitController::FixedLife() {
  RealLenght = Length;
  // Twenty knives add 0.035 before the buff is applied, so 40 add 0.07.
  RealSpeed =
      SpeedBuff * (SpeedAddtion + Speed + static_cast<float>(KnifeCount()) / 20.0f * 0.035f);
  // A sharp turn holds the chain stiff and long for 0.3 seconds, then the angle eases back and the
  // defaults return.
  if (GetTimer("ChainsState") > 0.3f) {
    ChangChainEulerAngleDiffer(0, 0.4f);
    Hardness = 0.3f;
    Length = 1;
    RemoveTimer("ChainsState");
  }
  // Damping runs from the initial velocity, not the current one, so the blend is linear in time:
  // with smoothness 1, one second after the timer starts the ball is halfway to
  // BagMoveVelocityDiffer.
  if (isSubtractBagVelocity) {
    if (math::Magnitude(BagMoveVelocity + BagMoveVelocityDiffer) > 0.01f) {
      const float t = AddTimer("BagMoveVelocity", false);
      BagMoveVelocity =
          math::Lerp(BagMoveInitalVelocity, BagMoveVelocityDiffer, t * 0.5f * smoothness);
    } else {
      RemoveTimer("BagMoveVelocity");
    }
  }
  // Attack_0 starts this timer along with "Attack", so the next attack has to wait 0.15 seconds
  // beyond the end of the last.
  if (GetTimer("canAttack") > 0.4f) {
    canAttack = true;
    RemoveTimer("canAttack");
  }
  if (FindTimer("Attack") && !FindTimer("AttacksSign")) AddTimer("AttacksSign", false);
  // BeAttacked sets this timer to 100, which makes a running attack end at this check.
  if (GetTimer("Attack") > 0.25f) {
    isAttack = false;
    canMove = true;
    Hardness = 0.3f;
    Length = 1;
    RemoveTimer("AttacksSign");
    RemoveTimer("Attack");
  }
  if (GetTimer("LoseControl") > 0.3f) {
    isLoseControl = false;
    Hardness = 0.3f;
    Length = 1;
    RemoveTimer("LoseControl");
  }
  // Hits hold back the ring's layout; 0.8 seconds later the gaps left by shed knives are closed
  // here.
  if (GetTimer("BeAttack") > 0.8f) {
    RemoveTimer("EulerDiffer");
    RemoveTimer("BeAttack");
    isUpDateCollectionWay = true;
    UpdateCollectionPosition();
  }
  // The reference heading is renewed every half second, so a slow turn never adds up to a sharp
  // one.
  if (AddTimer("EulerDiffer", false) > 0.5f) {
    LateDiraction = Diraction;
    RemoveTimer("EulerDiffer");
    return;
  }
  const float angle = math::Angle(Vec3(Planar(LateDiraction), 0), Vec3(Planar(Diraction), 0));
  if (angle <= 110) return;
  // The side of a sharp turn is the sign of the cross product: from (1, 0) to (-0.5, 0.87), 120
  // degrees, it is 0.87 and the chain swings to +90. From 140 degrees on the turn is a reversal,
  // with no side swing.
  if (angle < 140) {
    const float cross = LateDiraction.x * Diraction.y - LateDiraction.y * Diraction.x;
    ChangChainEulerAngleDiffer(cross < 0 ? -90.0f : 90.0f, 0.4f);
    Length = 1.8f + StrongAddtion;
  } else {
    ChainEulerAngleDifferBreak = true;
    ChainEulerAngleDiffer = 0;
    Length = 1.6f + StrongAddtion;
  }
  // A second sharp turn inside the 0.3 seconds leaves the first one's timer running.
  if (!FindTimer("ChainsState")) AddTimer("ChainsState", true);
  Hardness = 0.9f;
  LateDiraction = Diraction;
  RemoveTimer("EulerDiffer");
  // The damping clock restarts because the velocity set below is a new starting point for the
  // blend.
  AddTimer("BagMoveVelocity", true);
  const Vec3 ball = BallPosition();
  SetBagVelocity(PublicController::GetUnitCorvan(ball - BagLatePos), kImpulse);
  BagLatePos = ball;
}

// Lays the knives out in rings of 10, 20, 30 and so on, filled from the inside, and refreshes
// RealAtk. The attack is computed from Atk afresh, so repeated calls do not pile up.
void UnitController::UpdateCollectionPosition() {
  const int32_t N = KnifeCount();
  auto triangle = [](int32_t m) { return m * (m + 1) / 2; };
  // Ends as the outermost ring: for 35 knives the full counts are 10, 30 and 60, so m is 3.
  int32_t m = 1;
  while (10 * triangle(m) <= N) ++m;
  RealAtk = Atk + N * (unitDataPack.RankLevel / 5 + 2);
  const engine::SceneObject* ringCase = BagTransform ? BagTransform->Case : nullptr;
  const float q = ringCase ? ringCase->transform()->rotation().z : 0.0f;
  size_t index = 0;
  for (int32_t j = 1; index < Collections.size(); ++j) {
    const int32_t n = 10 * j;
    // Knives left once the inner rings are full: for ring 3 of 35 knives, 35 - 30 = 5.
    const int32_t e = N - 10 * triangle(j - 1);
    // The outermost ring is divided by the knives it holds, so 5 knives stand 72 degrees apart.
    // The 1 keeps the divisor below from being zero.
    const int32_t f = j == m ? (e % n == 0 ? 1 : e % n) : n;
    // Inner rings lose their colliders once the outer one is at least half full. With 35 knives,
    // ring 3 holds 5 of 30, so rings 2 and 3 collide; with 55 it holds 25 and collides alone.
    const bool collides = e < 5 * triangle(m) ? j >= m - 1 : j >= m;
    const float radius = 0.8f * static_cast<float>(j) + CollectionDistance;
    for (int32_t k = 0; k < n && index < Collections.size(); ++k, ++index) {
      CollectionController* knife = Collections[index];
      knife->transform()->SetRotation(
          math::RotationZ(q + 30 + 360.0f / static_cast<float>(f) * static_cast<float>(k)));
      // Read after the rotation is set, since the knife's up gives its direction. The target is an
      // offset from the ring's centre, not a world position.
      const Vec3 target = knife->transform()->up() * radius;
      if (auto* box = knife->collider()) box->SetEnabled(collides);
      knife->Keeper = this;
      knife->CollectionToRightWay(target, 0.3f);
      knife->Life();
    }
  }
}
