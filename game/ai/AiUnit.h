#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/NumberPack.h"
#include "game/units/UnitDataPack.h"

class UnitController;
namespace engine {
class RandomGenerator;
struct Sprite;
}  // namespace engine

// An enemy's decision record: the state it plays, how long it has left, its
// wander direction and turn blend, its target, one queued state and the
// weighted action rates the next state is drawn from.
struct AiUnit {
  enum class UnitState : int32_t {
    Idle = 0,
    Walk = 1,
    Attack = 2,
    Follow = 3,
    Collecting = 4,
    Escape = 5,
    WalkRound = 6,
    AttackWalk = 7,
    AttackContinuity = 8,
  };
  using RateEntry = std::pair<std::string, int32_t>;

  UnitController* Unit = nullptr;
  bool canAction = true;
  engine::Vec3 AiDiraction{0, 0, 0};
  std::vector<UnitController*> EnmityUnits;
  engine::SceneObject* UnitMark = nullptr;
  engine::SceneObject* Target = nullptr;
  std::function<void()> NextState = [] {};
  std::string State;
  bool isPowerfulMode = false;
  float ActionTime = 0;
  float RotateTime = 0;
  float RotateTimeLengh = 0;
  std::vector<std::string> States;
  std::string Class;
  // Kept in insertion order; the draw walks the names in this order.
  std::vector<RateEntry> RateStates;
  std::vector<NumberPack> ListRateSates;
  int32_t PowerfulModeRate = 0;
  std::vector<int32_t> BaseRates;
  engine::Vec3 LastDiraction{0, 0, 0};
  bool isOpenRay = true;

  explicit AiUnit(UnitController* _Unit);

  // Takes a new fighter: slow start, a random name and heading, no grudges,
  // and a single "Walk" rate until the mode hands out real rates.
  void ReSetUnit(UnitController* _Unit);
  void SetUnitData(const std::vector<UnitDataPack>& _UnitDataPacks, int32_t Index,
                   const std::optional<std::string>& _Name, const engine::Sprite* LevelPic);
  // Starts a turn from the fighter's heading towards _Diration over _Time
  // seconds; a zero direction keeps the current goal.
  void SetDiration(engine::Vec3 _Diration, float _Time);

  void SetRates(const std::vector<NumberPack>& _RateStates);
  void SetPowerfulModeRate(int32_t _PowerfulModeRate) { PowerfulModeRate = _PowerfulModeRate; }
  // The named rate, or an empty entry (no name, weight 0).
  const RateEntry& GetRate(const std::string& RateName) const;
  // Weighted draw over the given names (all rates when empty); "" when there
  // is nothing to draw from.
  const std::string& RollRate(const std::vector<std::string>& RateStateName);
  // Weighted draw over the packs' own weights.
  const std::string& RollRate(const std::vector<NumberPack>& RateState);

  void SetNextState(const std::string& unitState);
  void RunNextState();

  int32_t Hp() const;
  std::vector<std::string> RateStateArray() const;
  int32_t RateFullNumber() const;

 private:
  std::string queuedState_;  // the state SetNextState queued
  // Draws r and picks the index of the name whose running sum in BaseRates
  // takes it.
  size_t PickFromBaseRates();
  static engine::RandomGenerator& Random();
};
