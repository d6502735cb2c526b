// The game manager's daily sign-in: the day test at each menu entry, the
// calendar dialog and the grant of coins and sign-in skins.
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/scene/Facades.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/SceneSteps.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/progression/Storage.h"

namespace {

constexpr int32_t kDaysPerPage = 7;
constexpr int32_t kPages = 3;
// The calendar is offered for the first two weeks of sign-ins only.
constexpr int32_t kLastOfferedSignIn = 13;
constexpr int32_t kWeeklyCoinRise = 3000;

// What one day of the week grants: coins (plus the weekly rise) or skins.
struct DayGrant {
  int32_t coins;
  int32_t skins;
};
constexpr std::array<DayGrant, kDaysPerPage> kWeek = {
    {{200, 0}, {800, 0}, {0, 1}, {2600, 0}, {0, 1}, {5200, 0}, {0, 2}}};

std::vector<std::string_view> SplitAtSlashes(std::string_view text) {
  std::vector<std::string_view> parts;
  for (size_t slash; (slash = text.find('/')) != std::string_view::npos;
       text.remove_prefix(slash + 1))
    parts.push_back(text.substr(0, slash));
  parts.push_back(text);
  return parts;
}

// A decimal part of a date text; 0 when it is not a number.
int32_t DatePart(std::string_view part) {
  int32_t value = 0;
  std::from_chars(part.data(), part.data() + part.size(), value);
  return value;
}

std::optional<int32_t> WholeDatePart(std::string_view part) {
  int32_t value = 0;
  const char* end = part.data() + part.size();
  auto [stop, error] = std::from_chars(part.data(), end, value);
  if (part.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A stored "month/day/year" text as a calendar day; none when it is not one.
std::optional<engine::DateTime> StoredDay(std::string_view text) {
  const std::vector<std::string_view> parts = SplitAtSlashes(text);
  if (parts.size() != 3) return std::nullopt;
  std::optional<int32_t> month = WholeDatePart(parts[0]), day = WholeDatePart(parts[1]),
                         year = WholeDatePart(parts[2]);
  if (!month || !day || !year || !engine::DateTime::IsCalendarDate(*year, *month, *day))
    return std::nullopt;
  return engine::DateTime{*year, *month, *day};
}

// A corrupt negative count reads as no sign-in taken yet.
int32_t SignInsTaken(const Data& data) {
  return std::max(0, data.DaySignCount);
}

engine::DateTime DayOf(const engine::DateTime& moment) {
  return engine::DateTime{moment.year, moment.month, moment.day};
}

// The date part of the platform's default text form, "M/d/yyyy".
std::string DateText(const engine::DateTime& moment) {
  std::string text = moment.ToString();
  return text.substr(0, text.find(' '));
}

}  // namespace

int32_t GameManager_0::DateToInt(const std::string& Date) {
  const std::vector<std::string_view> parts = SplitAtSlashes(Date);
  if (parts.size() < 2) return 0;
  const int32_t year = parts.size() > 2 ? DatePart(parts[2]) : 0;
  return DatePart(parts[0]) + 31 * DatePart(parts[1]) + 36 * year;
}

// Compared as calendar days: the weighted number misorders the ends of
// months and years. A clock set back offers nothing until it passes the
// stored day again.
bool GameManager_0::IsNewSignInDay(const std::string& LastLoginDay, const engine::DateTime& today) {
  const std::optional<engine::DateTime> last = StoredDay(LastLoginDay);
  return !last || last->Ticks() < DayOf(today).Ticks();
}

void GameManager_0::DaySignInCheck() {
  PlayerData_0& profile = PlayerData_0::Instance();
  const engine::DateTime now = engine::Clock::Now();
  const std::string today = DateText(now);
  // The recording limit follows the calendar, not the gifts: a day without
  // a gift claimed (or after the last one) is still one day.
  if (IsNewSignInDay(Storage::ReadConfig(Storage::TypeRecordDay, ""), now)) {
    profile.data.dyRecordLimit = 0;
    Storage::WriteConfig(Storage::TypeRecordDay, today);
    profile.Save();
  }
  if (!IsNewSignInDay(profile.data.LastLoginDay, now)) return;
  engine::Debug::Log(std::to_string(DateToInt(profile.data.LastLoginDay)) + "||" +
                     std::to_string(DateToInt(today)));
  if (profile.data.DaySignCount <= kLastOfferedSignIn)
    OpenDialogBoxPanel("DaySignInCase", true, [this, today](engine::SceneObject*) {
      ShowSignInCalendar();
      getGainCall = [this, today] { DaySignInGrant(today); };
    });
  profile.Save();
}

void GameManager_0::ShowSignInCalendar() {
  if (!vice_GameManager || !vice_GameManager->uiController) return;
  const PackGroup& ui = vice_GameManager->uiController->UiPacks;
  const int32_t signIns = SignInsTaken(PlayerData_0::Instance().data);
  const int32_t page = signIns / kDaysPerPage;
  const int32_t today = signIns % kDaysPerPage;
  for (int32_t p = 0; p < kPages; ++p) {
    ObjectsPack* buttons =
        vice_GameManager->objectsPacksGroup.GetPack("DaySignInButtons_" + std::to_string(p));
    engine::SceneObject* first = buttons ? buttons->GetObjectByIndex(0) : nullptr;
    scene_steps::SetActive(first ? first->parent() : nullptr, p == page);
    if (p != page || !buttons) continue;
    for (int32_t k = 0; k < kDaysPerPage; ++k) {
      engine::SceneObject* button = buttons->GetObjectByIndex(k);
      if (!button) continue;
      if (auto* image = button->GetComponent<engine::Image>())
        image->sprite =
            ui.GetSprite(k == today ? "DaySignInButtonSelectCase" : "DaySignInButtonDefault");
      scene_steps::SetActive(PublicController::GetChild("Gained_Strip_Pic", button), k < today);
      auto* top = PublicController::GetChild<engine::Image>("TopCase_Pic", button);
      if (!top) continue;
      if (k < today) {
        top->color = engine::Color::Clear();
      } else {
        top->color = engine::Color::White();
        top->sprite = ui.GetSprite(k == today ? "DaySignInButtonSelect" : "DaySignInButtonUnLock");
      }
    }
  }
}

void GameManager_0::DaySignInGrant(std::string offeredDay) {
  getGainCall = [] {};  // one grant per collection
  Data& data = PlayerData_0::Instance().data;
  const int32_t signIns = SignInsTaken(data);
  const DayGrant& grant = kWeek[static_cast<size_t>(signIns % kDaysPerPage)];
  if (grant.coins > 0) {
    engine::SceneObject* from = UiItem("PublicPanel");
    engine::SceneObject* to = UiItem("Coin_Image");
    GetMoneyAndShow(grant.coins + kWeeklyCoinRise * (signIns / kDaysPerPage),
                    from ? from->transform()->position() : engine::Vec3{},
                    to ? to->transform()->position() : engine::Vec3{}, "每日签到");
  }
  data.GetSpecualSkinCount = engine::math::SaturatingAdd(data.GetSpecualSkinCount, grant.skins);
  UpdateJudgeSkinContent(true);
  data.DaySignCount = engine::math::SaturatingAdd(signIns, 1);
  // The gift is the offered day's, even when collected after midnight.
  data.LastLoginDay = std::move(offeredDay);
  Save();
}
