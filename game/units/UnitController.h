#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/units/UnitDataPack.h"

// A fighter. Only the state the game manager's start-up touches is here;
// movement, chain, combat and death come with the fighters.
class UnitController : public engine::Component {
  RB_COMPONENT(UnitController)
 public:
  static inline std::vector<UnitController*> AllUnit;

  bool isActive = true;
  int32_t Hp = 100;
  engine::Vec3 Diraction{0, 0, 0};
  bool isMove = false;
  UnitDataPack unitDataPack;

  ~UnitController() override;
  void Awake() override;
  void Reflect(engine::FieldVisitor& v) override;

  // Revives the fighter with Hp hit points (its full reset comes with the fighters).
  virtual void UnitInitalize(int32_t Hp, float MultipleSize, bool isResetPosition);
  // Steers one step; for now it only records the direction.
  engine::Vec3 Move(engine::Vec3 _Diraction);
};
