#include "game/ai/AiUnit.h"

#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "game/foundation/PublicController.h"
#include "game/presentation/TextManager.h"
#include "game/units/UnitController.h"

namespace {

// A random entry of the localised name list; none when the list is missing
// or holds no texts.
std::optional<std::string> RandomUserName(engine::RandomGenerator& random) {
  if (!TextManager::Instance) return std::nullopt;
  const std::vector<std::string> names = TextManager::Instance->UserNames();
  if (names.empty()) return std::nullopt;
  return names[static_cast<size_t>(random.Range(0, static_cast<int32_t>(names.size())))];
}

}  // namespace

AiUnit::AiUnit(UnitController* _Unit) {
  // Every clash adds its rival, repeats and all: room for a long round's.
  EnmityUnits.reserve(256);
  ReSetUnit(_Unit);
}

engine::RandomGenerator& AiUnit::Random() {
  return engine::World::Current()->random();
}

void AiUnit::ReSetUnit(UnitController* _Unit) {
  Unit = _Unit;
  if (Unit) {
    Unit->Speed = 0.2f;
    if (std::optional<std::string> name = RandomUserName(Random())) Unit->unitDataPack.Name = *name;
    float x = Random().Range(-1.0f, 1.0f);
    float y = Random().Range(-1.0f, 1.0f);
    Unit->Diraction = {x, y, 0};
  }
  EnmityUnits.clear();
  SetRates({NumberPack("Walk", 1, 0)});
}

void AiUnit::SetUnitData(const std::vector<UnitDataPack>& _UnitDataPacks, int32_t Index,
                         const std::optional<std::string>& _Name, const engine::Sprite* LevelPic) {
  (void)LevelPic;
  NextState = [] {};
  if (Unit) Unit->unitDataPack.SetUnitData(_UnitDataPacks, Index, _Name);
}

void AiUnit::SetDiration(engine::Vec3 _Diration, float _Time) {
  if (Unit) LastDiraction = PublicController::GetUnitCorvan(Unit->Diraction);
  engine::Vec3 planar{_Diration.x, _Diration.y, 0};
  if (!engine::math::IsZero(planar)) AiDiraction = PublicController::GetUnitCorvan(_Diration);
  RotateTime = RotateTimeLengh = _Time;
}

// Written over the old entries: enemies redraw their rates every frame, and
// reusing the names' storage spares an allocation per state.
void AiUnit::SetRates(const std::vector<NumberPack>& _RateStates) {
  RateStates.resize(_RateStates.size());
  ListRateSates.resize(_RateStates.size());
  for (size_t i = 0; i < _RateStates.size(); ++i) {
    const NumberPack& pack = _RateStates[i];
    RateStates[i].first = pack.Name;
    RateStates[i].second = pack.intNumber;
    ListRateSates[i].Name = pack.Name;
    ListRateSates[i].intNumber = pack.intNumber;
    ListRateSates[i].floatNumber = 0;
  }
}

// By reference, as the AI asks every frame: copying a name longer than the
// short-string buffer ("AttackContinuity") would allocate.
const AiUnit::RateEntry& AiUnit::GetRate(const std::string& RateName) const {
  static const RateEntry kNone{"", 0};
  for (const RateEntry& rate : RateStates)
    if (rate.first == RateName) return rate;
  return kNone;
}

size_t AiUnit::PickFromBaseRates() {
  const int32_t sum = BaseRates.empty() ? 0 : BaseRates.back();
  // r = sum is never drawn, so the first name wins r = 0 as an extra chance.
  const int32_t r = Random().Range(0, sum);
  for (size_t i = 1; i < BaseRates.size(); ++i)
    if (BaseRates[i - 1] < r && r <= BaseRates[i]) return i;
  return 0;
}

const std::string& AiUnit::RollRate(const std::vector<std::string>& RateStateName) {
  static const std::string kNone;
  BaseRates.clear();
  int32_t sum = 0;
  if (RateStateName.empty()) {
    if (RateStates.empty()) return kNone;
    for (const RateEntry& rate : RateStates) BaseRates.push_back(sum += rate.second);
    return RateStates[PickFromBaseRates()].first;
  }
  for (const std::string& name : RateStateName) BaseRates.push_back(sum += GetRate(name).second);
  return RateStateName[PickFromBaseRates()];
}

const std::string& AiUnit::RollRate(const std::vector<NumberPack>& RateState) {
  static const std::string kNone;
  BaseRates.clear();
  if (RateState.empty()) return kNone;
  int32_t sum = 0;
  for (const NumberPack& pack : RateState) BaseRates.push_back(sum += pack.intNumber);
  return RateState[PickFromBaseRates()].Name;
}

void AiUnit::SetNextState(const std::string& unitState) {
  // The name waits in a kept buffer: a lambda holding a copy of it would not
  // fit in the function's own storage and would cost an allocation per call.
  queuedState_ = unitState;
  NextState = [this] { State = queuedState_; };
}

void AiUnit::RunNextState() {
  std::function<void()> queued = std::move(NextState);
  NextState = [] {};
  if (queued) queued();
}

int32_t AiUnit::Hp() const {
  return Unit ? Unit->Hp : 0;
}

std::vector<std::string> AiUnit::RateStateArray() const {
  std::vector<std::string> names;
  names.reserve(RateStates.size());
  for (const RateEntry& rate : RateStates) names.push_back(rate.first);
  return names;
}

int32_t AiUnit::RateFullNumber() const {
  int32_t sum = 0;
  for (const RateEntry& rate : RateStates) sum += rate.second;
  return sum;
}
