// A fighter's life: set-up for a new life, moving, the frame's step and the
// late step.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "game/foundation/PublicController.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/UnitController.h"

using engine::Vec3;
namespace math = engine::math;

// Readies the fighter for a life with hp points. A MultipleSize of 0 leaves the scales alone, and
// an hp below 1 ends the call after resizing. Without isReset the looks and Hp are renewed, but
// timers, tasks, chain and movement state carry on.
void UnitController::UnitInitalize(int32_t hp, float MultipleSize, bool isReset) {
  if (MultipleSize != 0) {
    // The body is half as large again as the ball: a size of 2 gives scales 3 and 2.
    transform()->SetLocalScale(Vec3(MultipleSize * 1.5f));
    if (BagTransform) BagTransform->transform()->SetLocalScale(Vec3(MultipleSize));
  }
  if (hp < 1) return;
  // Comes before the loops below, which use knives and joints without a null check.
  DropMissingReferences();
  engine::SceneObject* root = gameObject()->parent() ? gameObject()->parent() : gameObject();
  // Activated before RestoreLooks starts the idle face task, since StartIE passes on whether the
  // object is active.
  root->SetActive(true);
  Hp = hp;
  LifeHp = hp;
  for (CollectionController* knife : Collections)
    if (auto* picture = knife->GetComponent<engine::SpriteRenderer>())
      picture->sprite = unitDataPack.KnifePic;

  if (isReset) {
    unitDataPack.SpeedLevel = 3;
    // Tasks and timers go first, so nothing from the last life writes over the values set below.
    StopAllIE();
    StopAllTimer();
    Length = MultipleSize;
    Hardness = 0.3f;
    Diraction = Vec3(0);
    ResetChainOnBody();
    isMove = false;
    SpeedBuff = 1;
    canAttack = true;
    isShow = true;
    LockVertical = LockHorizontal = false;
    TouchWall = false;
    // The tasks that would have forgotten these attackers were stopped above, so the list has to
    // be emptied by hand.
    AttackTarget.clear();
    ChainEulerAngleDifferBreak = true;
    canMove = true;
    isAttack = false;
    isLoseControl = false;
    ChainEulerAngleDiffer = 0;
    Speed = 0.15f;
    smoothness = 1;
    const float strong = unitDataPack.StrongLevel;
    const float speed = unitDataPack.SpeedLevel;
    // Gap added to the radius of the rings: StrongLevel 4 gives 0.3 + 1.5 = 1.8, which puts the
    // first ring at 2.6.
    CollectionDistance = std::sqrt(strong) * 0.15f + 1.5f;
    // Linear below level 5 and flattening above it. Both branches give 0.15 at 5, so there is no
    // jump; the level 3 set above gives 0.09.
    SpeedAddtion = speed < 5 ? speed * 0.03f : std::sqrt(speed - 5) * 0.02f + 0.15f;
    StrongAddtion = std::sqrt(strong) * 0.2f;
    if (auto* picture = GetComponent<engine::SpriteRenderer>())
      picture->color = engine::Color::White();
    transform()->SetRotation(math::Identity());
    unitDataPack.KillCount = 0;
    LastCollectionsCount = 0;
    TouchingWalls.clear();
    KeepTouchWall = false;
    isUpDateCollectionWay = true;
    // Life runs ahead of FixedLife here, so the two values that FixedLife derives are set
    // beforehand.
    RealLenght = Length;
    RealSpeed =
        SpeedBuff * (SpeedAddtion + Speed + static_cast<float>(KnifeCount()) / 20.0f * 0.035f);
    Life();
    FixedLife();
    UpdateCollectionPosition();
    engine::RandomGenerator& random = world().random();
    const float a = random.Range(-1.0f, 1.0f);
    const float b = random.Range(-1.0f, 1.0f);
    // Move falls back on this heading when it gets no direction, so a fresh fighter sets off at
    // random.
    LastDiraction = {a, b};
  }
  for (engine::SceneObject* effect : LifeEffect) effect->SetActive(true);
  // Has to follow the reset, whose StopAllIE would end the idle face task, and the setting of Hp,
  // without which that task is not started.
  if (IsFighter()) RestoreLooks();
  JointLinePoints.assign(Joints.size(), Vec3(0));
  if (lineRenderer) {
    lineRenderer->SetEnabled(true);
    lineRenderer->colorGradient = unitDataPack.LineColor;
    lineRenderer->material = unitDataPack.LineMaterial;
    // A curve of one key or none is passed over and the renderer keeps its own.
    if (unitDataPack.LineData.length() > 1) lineRenderer->widthCurve = unitDataPack.LineData;
    // The renderer may hold more or fewer points than there are joints; WriteLine brings the
    // counts together later.
    const int points = std::min(lineRenderer->positionCount(), static_cast<int>(Joints.size()));
    for (int i = 0; i < points; ++i)
      lineRenderer->SetPosition(i, Joints[size_t(i)]->transform()->position());
    // A start width of 0 or less means no widths are given: both ends become 1, whatever the size.
    const bool hasWidths = unitDataPack.LineWidthStart > 0;
    lineRenderer->startWidth = hasWidths ? unitDataPack.LineWidthStart * MultipleSize : 1;
    lineRenderer->endWidth = hasWidths ? unitDataPack.LineWidthEnd * MultipleSize : 1;
    lineRenderer->textureMode = unitDataPack.LineNotRepeat ? engine::LineTextureMode::Stretch
                                                           : engine::LineTextureMode::Tile;
  }
  if (BagTransform)
    if (auto* trail = BagTransform->GetComponent<engine::TrailRenderer>())
      trail->colorGradient = unitDataPack.BallTrail;
}

// The chain, the ball and their velocities back on the body.
void UnitController::ResetChainOnBody() {
  if (lineRenderer) lineRenderer->SetEnabled(true);
  const Vec3 here = position();
  if (BagTransform) {
    engine::SceneObject* ball = BagTransform->gameObject();
    ball->SetActive(true);
    ball->transform()->SetPosition(here);
    ball->transform()->SetRotation(math::Identity());
  }
  for (auto joint = Joints.rbegin(); joint != Joints.rend(); ++joint) {
    (*joint)->SetActive(true);
    // Velocity left on a joint's body would carry it off again after it is placed.
    ZeroVelocity(*joint);
    (*joint)->transform()->SetPosition(here);
  }
  // Both velocities are cleared: the ball's own, and the one the damping blends towards, which
  // would otherwise set the ball moving again.
  SetBagVelocity(Vec3(0), 0);
  AddBagVelocity(Vec3(0), 0);
}

// Gathers the chain on the body without starting a new life: Hp, timers and tasks are left as they
// are, though a fighter's looks and base attack are restored.
void UnitController::ReSetJoinsPosition() {
  DropMissingReferences();
  Diraction = Vec3(0);
  ResetChainOnBody();
  for (engine::SceneObject* effect : LifeEffect) effect->SetActive(true);
  if (IsFighter()) RestoreLooks();
  JointLinePoints.assign(Joints.size(), Vec3(0));
  if (lineRenderer) lineRenderer->SetEnabled(true);
}

// Takes one step and returns the heading in use. An inactive fighter gives the argument back; a
// dead or held one returns its old heading unmoved.
Vec3 UnitController::Move(Vec3 _Diraction) {
  if (!isActive) return _Diraction;
  if (Hp > 0 && canMove) {
    isMove = true;
    // No input means going on in the last heading, not stopping.
    if (math::IsZero(_Diraction)) {
      Diraction = Vec3(LastDiraction, 0);
    } else {
      Diraction = PublicController::GetUnitCorvan(_Diraction);
      LastDiraction = Planar(Diraction);
    }
    // In contact with a wall, RealDiraction belongs to WallCollideJudge, which removes the blocked
    // axis. Writing it here would push the fighter into the wall.
    if (!KeepTouchWall) RealDiraction = Diraction;
    if (!rigibody) {
      rigibody = GetComponent<engine::Rigidbody2D>();
    } else {
      const Vec3 here = position();
      // RealSpeed is a distance per call and is not scaled by frame time.
      transform()->SetPosition(math::MoveTowards(here, here + RealDiraction, RealSpeed));
      transform()->SetUp(-Diraction);
    }
  }
  return Diraction;
}

// One step of the fighter, in an order that matters: ball onto the last joint, walls, centre,
// chain, knives, then the clamp to the arena once everything has moved, and the ball's own step
// last.
void UnitController::Life() {
  engine::SceneObject* lastJoint = LastJoint();
  // Physics moves the last joint of a resting fighter, and this line makes the ball follow it.
  if (lastJoint && BagTransform)
    BagTransform->transform()->SetPosition(lastJoint->transform()->position());
  // Comes before the chain moves, as it may gather the joints on the body and change the ball's
  // velocity.
  WallCollideJudge();
  if (CenterTransform) CenterTransform->transform()->SetPosition(position());
  if (isLoseControl) {
    if (lastJoint && math::Distance(lastJoint->transform()->position(), BallPosition()) > 0.01f)
      lastJoint->transform()->SetPosition(BallPosition());
  } else if (CenterTransform) {
    // Joints are placed against the centre's up. With up along the heading the chain trails
    // behind; an attack flips it, which throws the ball out in front.
    CenterTransform->transform()->SetUp(
        math::RotateZ(isAttack ? -Diraction : Diraction, ChainEulerAngleDiffer));
  }
  if (Hp > 0) {
    auto* trail = BagTransform ? BagTransform->GetComponent<engine::TrailRenderer>() : nullptr;
    if (isMove) {
      JoinsFollowCenter();
      if (trail && IsFighter()) trail->emitting = true;
      RotateSpeed = isAttack ? -9.0f : 0.0f;
      if (!isLoseControl && lastJoint) {
        // A moving chain is placed by JoinsFollowCenter, so any velocity left on the last joint
        // would pull against it.
        ZeroVelocity(lastJoint);
        if (BagTransform)
          BagTransform->transform()->SetRotation(lastJoint->transform()->rotation() *
                                                 math::RotationZ(180));
        SampleBallImpulse();
      }
    } else if (isAttack) {
      if (trail && IsFighter()) trail->emitting = true;
      JoinsFollowCenter();
    } else {
      if (trail && IsFighter()) trail->emitting = false;
      RestingStep();
    }
  }
  if (IsFighter())
    for (size_t i = 0; i < Collections.size(); ++i) Collections[i]->Life();
  if (IsFighter() && Hp > 0) KeepFlailInsideWalls();
  if (BagTransform) {
    if (BagTransform->Case) BagTransform->Case->transform()->RotateZ(RotateSpeed);
    BagTransform->Life();
  }
}

// Samples the ball's motion at intervals of more than 0.01 seconds and turns it into the velocity
// it flies with once the fighter stops moving. BagLatePos is shared with FixedLife, which samples
// it at sharp turns.
void UnitController::SampleBallImpulse() {
  if (AddTimer("Velocity", false) <= 0.01f) return;
  const Vec3 ball = BallPosition();
  if (!math::Approximately(ball, BagLatePos)) {
    // In a swing the ball's own displacement gives the direction; otherwise the ball follows the
    // heading.
    const bool swinging = FindTimer("ChainsState") || ChainEulerAngleDiffer >= 20;
    SetBagVelocity(swinging ? ball - BagLatePos : Diraction, kImpulse);
    BagLatePos = ball;
    AddTimer("BagMoveVelocity", true);
  }
  RemoveTimer("Velocity");
}

// The resting fighter follows its ball, which carries the free velocity.
void UnitController::RestingStep() {
  RotateSpeed = -9;
  const Vec3 ball = BallPosition();
  // Without a chain the body sits on the ball; with one it is drawn up to the ball by at most 2
  // per call.
  if (Joints.size() < 2)
    transform()->SetPosition(ball);
  else
    transform()->SetPosition(math::MoveTowards(position(), ball, 2));
  engine::SceneObject* lastJoint = LastJoint();
  if (!lastJoint) return;
  const Vec3 end = lastJoint->transform()->position();
  // Folds the chain onto the joint that carries the ball, and leaves it alone once its ends are
  // within 0.01 of each other.
  if (math::Distance(Joints.front()->transform()->position(), end) > 0.01f)
    for (engine::SceneObject* joint : Joints) {
      joint->transform()->SetPosition(end);
      joint->transform()->SetUp(Diraction);
    }
  // Reapplied at every resting step, so the damping done in FixedLife reaches the physics body.
  if (auto* body = LastJointBody()) body->SetVelocity(Planar(BagMoveVelocity));
}

// The line and the shadow come after the last clamp, so they are drawn from the pose the frame
// ends with.
void UnitController::LateLife() {
  // Tasks may have moved the ring since Life (a snatched knife relays it).
  if (IsFighter()) KeepFlailInsideWalls();
  WriteLine();
  PlaceShadow();
}
