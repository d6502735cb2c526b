// Attribute levels bought with coins.
#include <algorithm>
#include <limits>

#include "engine/core/Math.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/Analytics.h"

using engine::math::Saturate;
using engine::math::SaturatingAdd;

namespace {
// The profile field of an attribute; none outside the enumeration.
template <class D>
auto LevelField(D& data, AttributeType attribute) -> decltype(&data.Level) {
  switch (attribute) {
    case AttributeType::SpeedLevel:
      return &data.SpeedLevel;
    case AttributeType::StrongLevel:
      return &data.StrongLevel;
    case AttributeType::HealthLevel:
      return &data.HealthLevel;
  }
  return nullptr;
}
}  // namespace

int32_t PlayerData_0::UpperExperience() const {
  return Saturate(int64_t{data.Level} * 60 + 200);
}

int32_t PlayerData_0::GetAttributeUpConsume(AttributeType attribute) const {
  // An unknown attribute prices as level 0.
  const int32_t* level = LevelField(data, attribute);
  const int64_t n = int64_t{level ? *level : 0} + 4;
  // Past the int32 range the price stays at its largest value.
  const int64_t square = std::min<int64_t>(n * n, std::numeric_limits<int32_t>::max());
  return Saturate(square * 1000 / 100 + 50);
}

void PlayerData_0::UpAttribute(AttributeType attribute) {
  if (int32_t* level = LevelField(data, attribute)) *level = SaturatingAdd(*level, 1);
}

bool PlayerData_0::JudgeAttributeUp(AttributeType attribute) {
  int32_t price = GetAttributeUpConsume(attribute);
  if (data.Money < price) return false;
  UpAttribute(attribute);
  SetMoney(data.Money - price);
  Analytics::Send("gt_cost_coins", {"coin_type", "金币", "method", "升级属性", "coin_num", price,
                                    "coin_left", data.Money});
  return true;
}
