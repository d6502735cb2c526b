// The game manager's skin features run by the menu: the shop rebuild, the
// try-on offer and the daily sign-in check.
#include <charconv>

#include "engine/scene/Facades.h"
#include "game/flow/GameManager_0.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/Analytics.h"

namespace {

// A decimal part of a date text; 0 when it is not a number.
int32_t DatePart(std::string_view part) {
  int32_t value = 0;
  std::from_chars(part.data(), part.data() + part.size(), value);
  return value;
}

}  // namespace

// The shop's buttons, prices and layout come with the skin shop.
void GameManager_0::UpdateJudgeSkinContent(bool) {}

// The trial dialog and its skin preview come with the try-on feature.
void GameManager_0::TryOnSkinCase() {}

int32_t GameManager_0::DateToInt(const std::string& Date) {
  std::vector<std::string_view> parts;
  std::string_view rest = Date;
  for (size_t slash; (slash = rest.find('/')) != std::string_view::npos;
       rest.remove_prefix(slash + 1))
    parts.push_back(rest.substr(0, slash));
  parts.push_back(rest);
  if (parts.size() < 2) return 0;
  const int32_t year = parts.size() > 2 ? DatePart(parts[2]) : 0;
  return DatePart(parts[0]) + 31 * DatePart(parts[1]) + 36 * year;
}

// A new day resets the recording limit; the calendar dialog and its grant
// come with the sign-in feature.
void GameManager_0::DaySignInCheck() {
  PlayerData_0& profile = PlayerData_0::Instance();
  std::string today = engine::Clock::Now().ToString();
  today = today.substr(0, today.find(' '));
  const int32_t last = DateToInt(profile.data.LastLoginDay);
  const int32_t now = DateToInt(today);
  if (last >= now) return;
  engine::Debug::Log(std::to_string(last) + "||" + std::to_string(now));
  profile.data.dyRecordLimit = 0;
  profile.Save();
}

void GameManager_0::TryOnMenuOffer() {
  if (!publicController || publicController->AddSteper("TryOnSkin", false) <= 2 ||
      publicController->FindSteper("DialogBoxPanelOpened"))
    return;
  if (publicController->FindSteper("AvAdsReady")) {
    Analytics::Send("gt_ad_button_show", Analytics::VideoOffer("解锁物品", "临时皮肤"));
    TryOnSkinCase();
  }
  publicController->AddSteper("TryOnSkin", true);
  publicController->AddSteper("isTryOnSkinCaseOn", true);
}
