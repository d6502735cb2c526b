#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class GameManager_0;
class PublicController;
class CameraController;
class Vice_GameManager;
class PlayerController;
class UnitController;
class CollectionController;
struct AiUnit;

// The demo scene: a scripted showcase round for recording footage, run in
// place of the normal round start when the build's record flag is set. On
// map "2" a ring of fighters appears one by one and the player grows with
// every kill; on map "3" a crowd of thirty is thrown about by every hit.
class RecordGamemanager_0 final : public engine::Component {
  RB_COMPONENT(RecordGamemanager_0)
 public:
  static inline RecordGamemanager_0* Instance = nullptr;

  PublicController* publicController = nullptr;
  GameManager_0* gameManager = nullptr;
  CameraController* cameraController = nullptr;
  Vice_GameManager* vice_GameManager = nullptr;
  PlayerController* playerController = nullptr;
  engine::SceneObject* CreatPoint = nullptr;
  int32_t EnemyCout = 10;
  float PlayerScale = 1;
  float CreatDistance = 0;
  float CountDownTime = 0;
  bool isInvincible = true;
  std::vector<std::shared_ptr<AiUnit>> Enemies;
  engine::SceneObject* Enemy = nullptr;

  ~RecordGamemanager_0() override;
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // True when a showcase took over the round: maps "2" and "3" only.
  bool GameStart();
  UnitController* CreatEnemy(int32_t Count, int32_t Index, engine::SceneObject* CreatPoint,
                             float AngelDiffer);

  void Event(const std::string& EventName, UnitController* Unit_0, UnitController* Unit_1);
  void Event(const std::string& EventName, UnitController* Unit, CollectionController* Collection);

  // The ball-speed task of one fighter's knock-back. Keyed by the fighter
  // itself as well as by its name, so fighters sharing a name each keep
  // their own.
  static std::string KnockbackTaskName(const std::string& name, const UnitController* unit);

 private:
  bool Recording() const;
  void Subscribe();
  void Unsubscribe();
  // The last showcase's fighters leave the arena and go back to the pool.
  void RetireFighters();
  void GrowingPlayerScript(float AngelDiffer);
  void CrowdScript(float AngelDiffer);
  void RingFighter(int32_t i, float AngelDiffer);
  void CrowdFightStart(float AngelDiffer);
  // A showcase fighter at that angle and distance from centre.
  UnitController* SpawnFighter(engine::SceneObject* centre, float angle, float distance);
  // Facing the way it walks while the showcase holds off the fight.
  void FaceOutward(UnitController* unit);
  void ShowCountIn();
  // Restores the ball's slowing down once the fighter's knock-back is over.
  void RestoreBallSlowdown(UnitController* unit, const std::string& taskName, float time);

  bool started_ = false;
  int unitsSubscription_ = 0;
  int collectionSubscription_ = 0;
  bool subscribed_ = false;
  float sceneScale_ = 1;
};
