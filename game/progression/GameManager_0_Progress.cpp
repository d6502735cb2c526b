// The game manager's profile operations and map look-ups.
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/LaunchRequests.h"
#include "engine/scene/Facades.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager_0.h"
#include "game/presentation/TextManager.h"
#include "game/progression/PlayerData_0.h"

// Stores, loads and repairs the player's profile, which lives in the PlayerData_0 singleton, and
// looks up maps by name. Saving goes through one method that writes the profile and then shows a
// hint if the write left an unsaved notice. Loading hands the stored text to the profile, and a
// launch request can bring back a kept one instead. The two repair steps compare the profile with
// the skin list, so both must be filled before they run.
void GameManager_0::Save() {
  PlayerData_0::Instance().Save();
  TellIfUnsaved();
}

// The wording is built in, so this hint does not need a TextManager instance as TellIfUnreadable
// does.
void GameManager_0::TellIfUnsaved() {
  if (!PlayerData_0::Instance().TakeUnsavedNotice()) return;
  OpenHintCase(TextManager::ChineseInterface() ? "无法保存进度" : "Progress cannot be saved");
}

void GameManager_0::TellIfUnreadable() {
  if (!PlayerData_0::Instance().TakeUnreadableNotice() || !TextManager::Instance) return;
  OpenHintCase(TextManager::Instance->GetText("MenuPanel", "Profile_Unreadable"));
}

void GameManager_0::RestoreRequestedProfile() {
  auto* requests = world().Service<engine::LaunchRequests>();
  if (!requests || requests->restoreProfile == 0) return;
  requests->Honour("--restore-profile");
  const std::string problem = PlayerData_0::Instance().RestoreKept(requests->restoreProfile);
  // An empty result means success; otherwise the refusal carries the requested number and the
  // reason.
  if (!problem.empty())
    requests->Refuse("--restore-profile " + std::to_string(requests->restoreProfile) + ": " +
                     problem);
}

void GameManager_0::Load() {
  PlayerData_0::Instance().AnalysisData(
      engine::PlayerPrefs::GetString(PlayerData_0::GameFileKey, ""));
  engine::Debug::Log("Load");
}

// Derives a missing ID from the stored index: index 3 with UnitDataIndex 7 gives "7". Index 0, an
// ID already present and an index outside the list are left alone.
void GameManager_0::RepairUsedSkinID() {
  Data& data = PlayerData_0::Instance().data;
  const std::vector<SkinButtonData>& skins = skinButtonsData.ButtonDatas;
  if (data.UsedSkinIndex == 0 || !data.UsedSkinID.empty()) return;
  if (data.UsedSkinIndex < 0 || static_cast<size_t>(data.UsedSkinIndex) >= skins.size()) return;
  data.UsedSkinID = std::to_string(skins[data.UsedSkinIndex].UnitDataIndex);
}

void GameManager_0::UpgradeProfileVersion() {
  Data& data = PlayerData_0::Instance().data;
  const auto skinCount = static_cast<int32_t>(skinButtonsData.ButtonDatas.size());
  // Rebuilds the sign-in skins from the days taken: 3 or 4 days give 1, 5 or 6 give 2, and 7 give
  // 4, the sums of the weekly grants.
  if (data.DaySignCount >= 3 && data.DaySignCount <= 7) {
    if (data.DaySignCount >= 3) data.GetSpecualSkinCount = 1;
    if (data.DaySignCount >= 5) data.GetSpecualSkinCount = 2;
    if (data.DaySignCount >= 7) data.GetSpecualSkinCount = 4;
  }
  if (skinCount < data.GetSkinCount) data.GetSkinCount = skinCount;
  if (data.UsedSkinIndex >= skinCount) data.UsedSkinIndex = skinCount - 1;
  // Set before Save so that the new version is stored with the adjusted values.
  data.version = 5;
  Save();
}

// An unknown name gives 0, the same answer as the first map.
int32_t GameManager_0::GetIndexByMapName(const std::string& Name) const {
  for (size_t i = 0; i < CandidateMaps.size(); ++i)
    if (CandidateMaps[i].Name == Name) return static_cast<int32_t>(i);
  return 0;
}

void GameManager_0::ChangeBackGroundColor() {
  int32_t r = engine::Random::Range(0, 10);
  auto* background = Items.GetItem<engine::SpriteRenderer>("Background");
  // A draw beyond the list keeps the present colour: with six colours, an 8 changes nothing.
  if (background && static_cast<size_t>(r) < BackGroundColors.size())
    background->color = BackGroundColors[r];
}
