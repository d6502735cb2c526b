#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/TaskTable.h"
#include "game/foundation/TimerTable.h"
#include "game/units/UnitDataPack.h"

namespace engine {
class Collider2D;
class LineRenderer;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine
class BallController;
class CollectionController;

// A fighter (or a trap): body, chain of joints, ball with its knife ring,
// named timers and tasks. The frame loop drives it through Life, FixedLife
// and LateLife; fighters have no per-frame routines of their own.
class UnitController : public engine::Component {
  RB_COMPONENT(UnitController)
 public:
  enum class Type : int32_t { Unit = 0, Trap = 1 };
  enum class FaceState : int32_t { Default = 0, Stun = 1, Scare = 2, Happy = 3 };

  static inline std::vector<UnitController*> AllUnit;

  bool isActive = true;
  bool isShow = true;
  Type type = Type::Unit;
  // No team (none) is not the empty team "": a brawl enemy ("") may chase
  // the player (none) but not another brawl enemy.
  std::optional<std::string> Team;
  int32_t Hp = 100;
  // The hit points this life began with: the health bar is full while the
  // fighter has them all.
  int32_t LifeHp = 100;
  int32_t Atk = 50;
  int32_t RealAtk = 0;
  float Speed = 1;
  float SpeedAddtion = 0;
  float RealSpeed = 0;
  float SpeedBuff = 1;
  engine::Vec3 Diraction{0, 0, 0};
  engine::Vec2 LastDiraction{0, 0};
  engine::Vec3 RealDiraction{0, 0, 0};
  bool LockVertical = false;
  bool LockHorizontal = false;
  float ChainEulerAngleDiffer = 0;
  bool ChainEulerAngleDifferBreak = false;
  engine::Vec3 LateDiraction{0, 0, 0};
  bool canMove = true;
  bool isMove = false;
  bool canCollect = true;
  bool canAttack = true;
  bool isAttack = false;
  bool isLoseControl = false;
  bool isSubtractBagVelocity = true;
  bool isInvincible = false;
  bool isCameraVisible = false;
  float Hardness = 1;
  float Length = 1;
  float StrongAddtion = 0;
  float RealLenght = 0;
  float StrongBuff = 1;
  float RotateSpeed = 8;
  engine::SceneObject* CenterTransform = nullptr;
  BallController* BagTransform = nullptr;
  engine::Vec3 BagMoveVelocity{0, 0, 0};
  engine::Vec3 BagMoveVelocityDiffer{0, 0, 0};
  engine::Vec3 BagMoveInitalVelocity{0, 0, 0};
  engine::Vec3 BagLatePos{0, 0, 0};
  std::vector<UnitController*> AttackTarget;
  engine::SpriteRenderer* ShadowPictrue = nullptr;
  engine::Rigidbody2D* rigibody = nullptr;
  engine::LineRenderer* lineRenderer = nullptr;
  std::vector<engine::SceneObject*> Joints;
  std::vector<CollectionController*> Collections;
  std::vector<engine::SceneObject*> LifeEffect;
  bool isUpDateCollectionWay = false;
  int32_t LastCollectionsCount = 0;
  float CollectionDistance = 0;
  UnitDataPack unitDataPack;
  // Named timers; reading one advances it.
  TimerTable Timer;
  // Named tasks; a registration made while the object is inactive has an
  // empty handle (the task never started).
  TaskTable IEs;
  bool TouchWall = false;
  bool KeepTouchWall = false;
  std::string serroundings;
  float smoothness = 1;
  std::vector<engine::RaycastHit2D> Hits;
  engine::RaycastHit2D Hit;
  std::vector<engine::Vec3> JointLinePoints;
  std::vector<engine::Collider2D*> TouchingWalls;

  ~UnitController() override;
  void Awake() override;
  void Start() override;
  void Reflect(engine::FieldVisitor& v) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnCollisionExit2D(const engine::Collision2D& c) override;

  // --- derived statistics ---
  int32_t FullHp() const;
  // What the health bar shows: the share of this life's hit points left.
  float HealthShare() const;
  float _RealLenght() const { return RealLenght; }
  float AttackLengh() const;
  const std::unordered_map<std::string, engine::TaskHandle>& _IEs() const { return IEs.tasks; }
  int32_t KnifeCount() const { return static_cast<int32_t>(Collections.size()); }

  // --- life ---
  virtual void Life();
  virtual void LateLife();
  virtual void UnitInitalize(int32_t Hp, float MultipleSize, bool isReset);
  virtual void BeKilled(UnitController* Source);

  // --- movement and walls ---
  engine::Vec3 Move(engine::Vec3 _Diraction);
  void WallCollideJudge();
  void TouchWallExit(engine::Collider2D* wallCollider);
  void ChangeFace(FaceState faceState, float time);
  void ChangeFace(int32_t faceIndex, float time);

  // --- chain and ball ---
  void JoinsFollowCenter();
  void WriteLine();
  void SetBagVelocity(engine::Vec3 Corvan, float TheForce);
  void SetBagVelocity(engine::Vec3 Corvan);
  void AddBagVelocity(engine::Vec3 Corvan, float TheForce);
  void ChangChainEulerAngleDiffer(float End, float time);
  void FixedLife();
  void UpdateCollectionPosition();
  void ReSetJoinsPosition();

  // --- attack and damage ---
  void Attack_0();
  void BeAttacked(UnitController* Source, engine::Vec3 AttackCenterPos, int32_t KinfeCount);
  void RemoveAttackTarget(UnitController* Target);

  // --- named timers (reading advances them) ---
  float AddTimer(std::string_view Name, bool isReset);
  float GetTimer(std::string_view Name);
  void SetTimer(std::string_view Name, float time);
  bool FindTimer(std::string_view Name) const;
  void RemoveTimer(std::string_view Name);
  void StopAllTimer();

  // --- named tasks ---
  void StartIE(const std::string& IEName, engine::Task IE);
  void StopIE(const std::string& IEName);
  void StopAllIE();

  engine::Vec3 position() const;
  // The free velocity turned back along x by a "Wall_Horizontal" and along y
  // by a "Wall_Vertical", away from the wall as seen from the given point.
  engine::Vec3 NamedWallBounce(const engine::SceneObject* wall, engine::Vec3 from) const;

 protected:
  void FirstFrame();

 private:
  void DropMissingReferences();
  void ShowFace(size_t index);
  void RestoreLooks();
  void PlaceShadow();
  void ResetChainOnBody();
  void RestingStep();
  void SampleBallImpulse();
  // The chain, the ball and its ring are placed by hand, not pushed by the
  // walls: this puts them back inside, the ball far enough in for its ring.
  void KeepFlailInsideWalls();
  void BounceRingOffWall(engine::Vec3 pushed);
  float FlailClearance() const;
  static float KnifeHalfLength(const CollectionController& knife);
  void ProbeWall(engine::Collider2D* wall);
  void DropNearestKnives(engine::Vec3 AttackCenterPos, int32_t count);
  void SpawnDeathBurst();
  engine::SceneObject* LastJoint() const { return Joints.empty() ? nullptr : Joints.back(); }
  engine::Rigidbody2D* LastJointBody() const;
  engine::Vec3 BallPosition() const;
  bool IsFighter() const { return type == Type::Unit; }
  // Shared by this class's files.
  static constexpr float kImpulse = 40;
  static engine::Vec2 Planar(engine::Vec3 v) { return {v.x, v.y}; }
  static void ZeroVelocity(engine::SceneObject* object);
  static void Raise(const char* name, UnitController* a, UnitController* b);
  static void Raise(const char* name, UnitController* unit, CollectionController* knife);

  engine::Task ChainAngleTask(float End, float time);
  engine::Task FaceRevertTask(float time);
  engine::Task IdleExpressionTask();
  engine::Task ForgetAttackTargetTask(UnitController* Target);

  std::vector<CollectionController*> nearestKnives_;  // kept for DropNearestKnives
};
