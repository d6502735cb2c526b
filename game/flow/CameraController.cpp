/*
 * Every LateUpdate eases the lens size and, while following, puts the rig over its target.
 * isShaking hands the position over: StartShake raises it, Follow then stays out, and CameraShake
 * lowers it when its time runs out. InitialSize, the target's knives and IncrementSize add up to
 * the size eased towards; the GameManager_0 task at the end feeds IncrementSize while the player's
 * attack lasts.
 */
#include "game/flow/CameraController.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager_0.h"
#include "game/units/PlayerController.h"

CameraController::~CameraController() {
  // Another rig may have woken since and taken Instance, so only its own pointer is cleared.
  if (Instance == this) Instance = nullptr;
}

void CameraController::Awake() {
  Instance = this;
}

void CameraController::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "camera", camera);
  engine::Field(v, "FollowTarget", FollowTarget);
  engine::Field(v, "isFollowTarget", isFollowTarget);
  engine::Field(v, "isMove", isMove);
  engine::Field(v, "ShakeDistance", ShakeDistance);
  engine::Field(v, "InitialSize", InitialSize);
  engine::Field(v, "IncrementSize", IncrementSize);
}

engine::Camera* CameraController::Lens() {
  return camera ? camera : GetComponent<engine::Camera>();
}

void CameraController::LateUpdate() {
  engine::Camera* lens = Lens();
  if (!lens) return;
  if (!isFollowTarget) {
    lens->orthographicSize = engine::math::Lerp(lens->orthographicSize, InitialSize, 0.4f);
    return;
  }
  if (FollowTarget && !isShaking) Follow(*lens);
}

void CameraController::Follow(engine::Camera& lens) {
  engine::Transform* rig = transform();
  engine::Vec3 goal = OverTarget();
  if (isMove)
    rig->SetPosition(
        engine::math::MoveTowards(rig->position(), goal, GlideSpeed * world().time().deltaTime));
  else
    rig->SetPosition(goal);
  lens.orthographicSize =
      engine::math::Lerp(lens.orthographicSize, KnifeSize() + IncrementSize, 0.2f);
}

float CameraController::KnifeSize() const {
  const auto* fighter = FollowTarget ? FollowTarget->GetComponent<UnitController>() : nullptr;
  const float knives = fighter ? static_cast<float>(fighter->KnifeCount()) : 0.0f;
  // Ten knives give 20 + 0.13 * 10 = 21.3; a target without a UnitController counts as carrying
  // none.
  return InitialSize + SizePerKnife * knives;
}

// The follow target's planar position at the camera's own depth.
engine::Vec3 CameraController::OverTarget() const {
  engine::Vec3 own = transform()->position();
  if (!FollowTarget) return own;
  engine::Vec3 target = FollowTarget->transform()->position();
  return {target.x, target.y, own.z};
}

void CameraController::ShakeCamera() {
  StartShake(ShakeDistance, ShakeTime, world().random());
}

void CameraController::FallShake() {
  StartShake(FallShakeDistance, FallShakeTime, fallRandom_);
}

void CameraController::StartShake(float distance, float time, engine::RandomGenerator& random) {
  // The stopped task never reaches its own isShaking = false, so the new task becomes the one to
  // lower the flag. It holds random by reference, so the generator must outlive it.
  if (CameraShakeIE) StopTask(CameraShakeIE);
  isShaking = true;
  CameraShakeIE = StartTask(CameraShake(distance, time, random));
  // A rig that cannot run tasks (inactive) must not stay frozen.
  if (!CameraShakeIE) isShaking = false;
}

engine::Task CameraController::CameraShake(float distance, float time,
                                           engine::RandomGenerator& random) {
  engine::Transform* rig = transform();
  while (time > 0) {
    // One frame's time is taken per pass, but a pass that moves waits two frames: at 60 fps, 0.2 s
    // makes about 12 passes and up to 24 frames.
    time -= world().time().deltaTime;
    float x = random.Range(-distance, distance);
    float y = random.Range(-distance, distance);
    engine::Vec3 shakePoint = OverTarget() + engine::Vec3{x, y, 0};
    if (engine::math::Distance(rig->position(), shakePoint) > 0.01f) {
      rig->SetPosition(engine::math::MoveTowards(rig->position(), shakePoint, 20));
      co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
  }
  isShaking = false;
  rig->SetPosition(OverTarget());
}

engine::Task GameManager_0::PlayerAttackIncrementCameraSize() {
  while (true) {
    if (!cameraController) co_return;
    if (!playerController || !playerController->FindTimer("canAttack")) {
      // Only the goal drops to zero; Follow eases the lens back over the next frames.
      cameraController->IncrementSize = 0;
      co_return;
    }
    // Without knives the limit is 0.2 * 20 = 4: a RealLenght of 1 gives 3, while one of 2 gives 6
    // and is cut to 4.
    const float zoom =
        std::min(3 * playerController->RealLenght, cameraController->AttackZoomLimit());
    cameraController->IncrementSize =
        engine::math::Lerp(cameraController->IncrementSize, zoom, 0.2f);
    co_await engine::NextFrame{};
  }
}
