#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "game/progression/SkinButtonData.h"

namespace engine {
struct Sprite;
}

// The skin list of the shop with the look of its buttons.
struct SkinButtonsData {
  std::vector<SkinButtonData> ButtonDatas;
  SkinButtonData* LastSelectButton = nullptr;
  SkinButtonData* NextLockSkin = nullptr;
  const engine::Sprite* SelecCase_Sprite = nullptr;
  const engine::Sprite* UnSelectCase_Sprite = nullptr;
  const engine::Sprite* UnActive_Sprite = nullptr;
  std::string UnSelect_Text;
  std::string Select_Text;
  engine::Color UnActive_Case_Color = engine::Color::White();
  engine::Color Active_Case_Color = engine::Color::White();
  engine::Color Pay_Button_Color = engine::Color::White();
  engine::Color Lock_Button_Color = engine::Color::White();
  engine::Color UnSelet_Button_Color = engine::Color::White();

  SkinButtonsData() = default;
  // A copy points into its own list, never into the original's.
  SkinButtonsData(const SkinButtonsData& o);
  SkinButtonsData& operator=(const SkinButtonsData& o);

  // The entries of one type, in list order.
  std::vector<SkinButtonData> GetSameTypeSkinGroup(SkinButtonData::Type type) const;
  SkinButtonData* GetButtonDataByID(std::string_view ID);
  // The first entry dressing the fighter in unit data Index.
  SkinButtonData* GetButtonDataByIndex(int32_t Index);
  // The entry's position in the list; -1 for an entry of another list.
  int32_t GetButtonDataIndex(const SkinButtonData* skinButtonData) const;
  // The entry offered after the shop entry at Index, or none past the end.
  SkinButtonData* NextEntry(int32_t Index);

  void Reflect(engine::FieldVisitor& v);
};
