/*
 * Keeps the shop's skin list and answers lookups in it by ID, unit data index, type or position.
 * Most lookups return pointers into ButtonDatas, so they hold only until that vector is reassigned
 * or reallocates. LastSelectButton and NextLockSkin are such pointers too, which is why copying is
 * written by hand: each is turned into a position in the source list and then into the address at
 * that position in the copy.
 */
#include "game/progression/SkinButtonsData.h"

#include "engine/content/Assets.h"

namespace {

// The entry of `to` at the position `from` points at in `fromList`.
SkinButtonData* Rebase(const SkinButtonData* from, const std::vector<SkinButtonData>& fromList,
                       std::vector<SkinButtonData>& to) {
  if (!from || fromList.empty() || from < fromList.data() ||
      from >= fromList.data() + fromList.size())
    return nullptr;
  // A pointer to the third entry gives index 2, whatever address the other list has.
  const size_t index = static_cast<size_t>(from - fromList.data());
  return index < to.size() ? &to[index] : nullptr;
}

}  // namespace

SkinButtonsData::SkinButtonsData(const SkinButtonsData& o) {
  *this = o;
}

SkinButtonsData& SkinButtonsData::operator=(const SkinButtonsData& o) {
  if (this == &o) return *this;
  ButtonDatas = o.ButtonDatas;
  // The list has to be copied first: the assignment may move its storage, and Rebase checks the
  // index against the new size. A null pointer, or one outside the source's list, becomes null
  // here.
  LastSelectButton = Rebase(o.LastSelectButton, o.ButtonDatas, ButtonDatas);
  NextLockSkin = Rebase(o.NextLockSkin, o.ButtonDatas, ButtonDatas);
  SelecCase_Sprite = o.SelecCase_Sprite;
  UnSelectCase_Sprite = o.UnSelectCase_Sprite;
  UnActive_Sprite = o.UnActive_Sprite;
  UnSelect_Text = o.UnSelect_Text;
  Select_Text = o.Select_Text;
  UnActive_Case_Color = o.UnActive_Case_Color;
  Active_Case_Color = o.Active_Case_Color;
  Pay_Button_Color = o.Pay_Button_Color;
  Lock_Button_Color = o.Lock_Button_Color;
  UnSelet_Button_Color = o.UnSelet_Button_Color;
  return *this;
}

// The group holds copies, so changing one leaves ButtonDatas as it was, and its address gives -1
// from GetButtonDataIndex.
std::vector<SkinButtonData> SkinButtonsData::GetSameTypeSkinGroup(SkinButtonData::Type type) const {
  std::vector<SkinButtonData> group;
  for (const SkinButtonData& entry : ButtonDatas)
    if (entry.type == type) group.push_back(entry);
  return group;
}

SkinButtonData* SkinButtonsData::GetButtonDataByID(std::string_view ID) {
  for (SkinButtonData& entry : ButtonDatas)
    if (entry.ID == ID) return &entry;
  return nullptr;
}

SkinButtonData* SkinButtonsData::GetButtonDataByIndex(int32_t Index) {
  for (SkinButtonData& entry : ButtonDatas)
    if (entry.UnitDataIndex == Index) return &entry;
  return nullptr;
}

// Compares addresses, not contents: an equal copy of an entry is not found.
int32_t SkinButtonsData::GetButtonDataIndex(const SkinButtonData* skinButtonData) const {
  for (size_t i = 0; i < ButtonDatas.size(); ++i)
    if (&ButtonDatas[i] == skinButtonData) return static_cast<int32_t>(i);
  return -1;
}

SkinButtonData* SkinButtonsData::NextEntry(int32_t Index) {
  if (Index < 0 || static_cast<size_t>(Index) >= ButtonDatas.size()) return nullptr;
  const int32_t authored = ButtonDatas[Index].NextUnitDataIndex;
  // -1 means the following entry; other values are taken as a position in the list. From index 2,
  // -1 leads to 3 and an authored 0 leads back to the first entry. The last entry with -1 gives
  // null, as does an authored -2.
  const int32_t next = authored == -1 ? Index + 1 : authored;
  if (next < 0 || static_cast<size_t>(next) >= ButtonDatas.size()) return nullptr;
  return &ButtonDatas[next];
}

// LastSelectButton and NextLockSkin are not visited, since they are addresses into the list and
// not data of their own.
void SkinButtonsData::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "ButtonDatas", ButtonDatas);
  engine::Field(v, "SelecCase_Sprite", SelecCase_Sprite);
  engine::Field(v, "UnSelectCase_Sprite", UnSelectCase_Sprite);
  engine::Field(v, "UnActive_Sprite", UnActive_Sprite);
  engine::Field(v, "UnSelect_Text", UnSelect_Text);
  engine::Field(v, "Select_Text", Select_Text);
  engine::Field(v, "UnActive_Case_Color", UnActive_Case_Color);
  engine::Field(v, "Active_Case_Color", Active_Case_Color);
  engine::Field(v, "Pay_Button_Color", Pay_Button_Color);
  engine::Field(v, "Lock_Button_Color", Lock_Button_Color);
  engine::Field(v, "UnSelet_Button_Color", UnSelet_Button_Color);
}
