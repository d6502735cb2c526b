#pragma once
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

// The rig on the game's orthographic camera: after every frame's updates it
// follows its target, zooms out with the knives the target carries and with
// the attack zoom, and shakes when the player is hit.
class CameraController final : public engine::Component {
  RB_COMPONENT(CameraController)
 public:
  static inline CameraController* Instance = nullptr;

  // The camera this rig moves; the one on its own object when not set.
  engine::Camera* camera = nullptr;
  engine::SceneObject* FollowTarget = nullptr;
  bool isFollowTarget = true;
  bool isMove = false;
  float ShakeDistance = 0.1f;
  float InitialSize = 20;
  float IncrementSize = 0;
  bool isShaking = false;
  engine::TaskHandle CameraShakeIE;

  static constexpr float GlideSpeed = 70;
  static constexpr float SizePerKnife = 0.13f;
  static constexpr float ShakeTime = 0.2f;
  static constexpr float FallShakeDistance = 0.5f;
  static constexpr float FallShakeTime = 0.45f;
  // The attack zoom widens the view by at most this share of it: the swing
  // stays in sight while fighters and their name tags stay readable.
  static constexpr float AttackZoomShare = 0.2f;

  ~CameraController() override;
  void Awake() override;
  void LateUpdate() override;
  void Reflect(engine::FieldVisitor& v) override;

  // Half-height by the follow target's knives, before the attack zoom.
  float KnifeSize() const;
  float AttackZoomLimit() const { return AttackZoomShare * KnifeSize(); }

  // Restarts the hit shake; following pauses until it ends.
  void ShakeCamera();
  // The player's fall: a longer, heavier shake. Its offsets come from the
  // rig's own generator, so the fall leaves the game's shared draws alone.
  void FallShake();

 private:
  engine::RandomGenerator fallRandom_;
  engine::Camera* Lens();
  void Follow(engine::Camera& lens);
  engine::Vec3 OverTarget() const;
  void StartShake(float distance, float time, engine::RandomGenerator& random);
  engine::Task CameraShake(float distance, float time, engine::RandomGenerator& random);
};
