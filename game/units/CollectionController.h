#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine
class UnitController;

// A knife: loose in the arena, flying after a drop, or riding on a
// fighter's ring, where the outer knives hurt the fighters they touch.
class CollectionController final : public engine::Component {
  RB_COMPONENT(CollectionController)
 public:
  static inline std::vector<CollectionController*> AllActiveCollection;

  std::string Sign;
  bool CanGain = true;
  bool isTouchWall = false;
  UnitController* Keeper = nullptr;
  bool DropBreak = false;
  bool isDrop = false;
  bool haveParent = false;
  bool isSnach = false;
  float DropTime = 0;
  engine::Vec3 TargetWay{0, 0, 0};
  bool canGoToRightWay = false;
  engine::Rigidbody2D* rigibody = nullptr;
  engine::Vec3 _StartDiraction{0, 0, 0};
  engine::Vec3 DropRealDiraction{0, 0, 0};
  std::vector<UnitController*> TouchUnitContrller;
  std::vector<engine::Collider2D*> TouchingWalls;
  engine::TaskHandle DropIE;

  ~CollectionController() override;
  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  void GetCollection(UnitController* Unit, int32_t Index, bool Real);
  void DropCollection(engine::SceneObject* Other, bool _CanGain);
  void CollectionToRightWay(engine::Vec3 Way, float _Time);
  void Life();

  // The knife's trigger box; the ring layout switches it.
  engine::BoxCollider2D* collider() const;
  // Attached to its keeper's ball case.
  bool IsOnCase() const;

 private:
  void ShowKeeperKnifePic();
  void AttachToCase();
  void FlyToCase();
  void SetLayer(const char* layerName);
  float WayBeforeWall(float flightLength);
  engine::Task DropFlight(engine::Vec3 direction);
};
