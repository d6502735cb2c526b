// The menu's coin counter, experience bar and level badge, which trail the
// profile so that every change can be counted up on screen.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/PublicController.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"

namespace {

// Badge sprites are looked up by level number, capped here: level 23 takes the sprite named "15".
constexpr int32_t kLastBadge = 15;

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

// Without a controller the elapsed time stays 0, so a timed count holds at its start value.
float StepTimer(const std::string& name) {
  return PublicController::Instance ? PublicController::Instance->AddTimer(name, false) : 0.0f;
}

void RemoveTimer(const std::string& name) {
  if (PublicController::Instance) PublicController::Instance->RemoveTimer(name);
}

}  // namespace

void UiController::Start() {
  ReSetPlayerDataUi();
}

// Sets the shown numbers straight to the profile's, with no counting. A count under way then finds
// itself at its target on the next MenuUi and drops its start value and timer.
void UiController::ReSetPlayerDataUi() {
  PlayerData_0& profile = PlayerData_0::Instance();
  UiPacks.GetNumber("Money_Text").intNumber = profile.data.Money;
  UiPacks.GetNumber("Experience").intNumber = profile.data.Experience;
  UiPacks.GetNumber("UpperExperience").intNumber = profile.UpperExperience();
  UiPacks.GetNumber("Level").intNumber = profile.data.Level;
  const engine::Sprite* badge =
      UiPacks.GetSprite(std::to_string(std::min(profile.data.Level, kLastBadge)));
  if (auto* image = UiPacks.GetItem<engine::Image>("Menu_Level_Image")) image->sprite = badge;
}

// Moves Number toward its target by elapsed time and writes it back through the reference. The
// target is FullNumberTarget with isFull, otherwise TargetNumber. Counting from 100 to 200 over
// 0.5 seconds gives 150 after 0.25; a time of 0 or less lands on the target at once.
int32_t UiController::NumberLerpToTarget(int32_t& Number, int32_t FullNumberTarget,
                                         int32_t TargetNumber, const std::string& TimerName,
                                         float time, bool isFull, bool isRemoveTimmerName) {
  // Only the first call of a count stores the start. Number itself moves with every step, so
  // interpolating from it would compound the progress.
  auto [start, added] = NumberCase.try_emplace(TimerName, static_cast<float>(Number));
  if (!isFull) FullNumberTarget = TargetNumber;
  int32_t result = FullNumberTarget;
  if (Number != FullNumberTarget) {
    // A falling value, such as coins spent, skips the count and takes the target at once unless
    // isFull is set.
    if (Number < FullNumberTarget || isFull) {
      float elapsed = StepTimer(TimerName);
      float factor = time > 0 ? std::clamp(elapsed / time, 0.0f, 1.0f) : 1.0f;
      float from = start->second;
      // Near the int32 limit the float steps past it: the counter stops there.
      result = engine::math::SaturateWhole(
          std::ceil(from + (static_cast<float>(FullNumberTarget) - from) * factor));
    }
    Number = result;
  }
  // Start and timer go together: a start left behind would make the next count under this name
  // begin from the old value.
  if (result == FullNumberTarget && isRemoveTimmerName) {
    NumberCase.erase(TimerName);
    RemoveTimer(TimerName);
    return Number;
  }
  return result;
}

void UiController::MenuUi() {
  PlayerData_0& profile = PlayerData_0::Instance();
  const Data& data = profile.data;
  if (isMoneyTextRun) {
    int32_t& shown = UiPacks.GetNumber("Money_Text").intNumber;
    if (NumberLerpToTarget(shown, 0, data.Money, "Menu_Money_Text", 0.5f, false, false) ==
        data.Money) {
      // The count was told to keep its start and timer, so they are dropped here before the flag
      // ends the run.
      NumberCase.erase("Menu_Money_Text");
      RemoveTimer("Menu_Money_Text");
      isMoneyTextRun = false;
    }
  }

  // Held as a copy, because the stored threshold is replaced below while the bar must still be
  // compared with the old one.
  int32_t upper = UiPacks.GetNumber("UpperExperience").intNumber;
  bool levelChanged = UiPacks.GetNumber("Level").intNumber != data.Level;
  int32_t& experience = UiPacks.GetNumber("Experience").intNumber;
  // With 80/100 shown and the profile one level up at 20, the bar first counts to 100, then takes
  // the new threshold and level. The next call sees no level change and drops 100 to 20 at once.
  // Several levels gained together still fill the bar only once.
  if (NumberLerpToTarget(experience, upper, data.Experience, "Menu_Experience_Text", 0.5f,
                         levelChanged, true) == upper) {
    // The bar filled to the old threshold: restart it at the new level.
    UiPacks.GetNumber("UpperExperience").intNumber = profile.UpperExperience();
    UiPacks.GetNumber("Level").intNumber = data.Level;
  }

  const int32_t shownExperience = UiPacks.GetNumber("Experience").intNumber;
  const int32_t shownUpper = UiPacks.GetNumber("UpperExperience").intNumber;
  const int32_t shownLevel = UiPacks.GetNumber("Level").intNumber;
  const int32_t shownMoney = UiPacks.GetNumber("Money_Text").intNumber;
  // A threshold of 0 shows an empty bar instead of dividing by zero.
  if (auto* strip = UiPacks.GetItem<engine::Image>("ExperienceStrip"))
    strip->fillAmount =
        shownUpper != 0 ? static_cast<float>(shownExperience) / static_cast<float>(shownUpper) : 0;

  engine::SceneObject* endCase = UiPacks.GetItem("End_Experience_Case");
  const std::string experienceText =
      std::to_string(shownExperience) + "/" + std::to_string(shownUpper);
  SetText(UiPacks.GetItem<engine::Text>("Mune_Experience_Text"), experienceText);
  SetText(PublicController::GetChild<engine::Text>("Experience_Text", endCase), experienceText);

  const std::string moneyText = std::to_string(shownMoney);
  SetText(UiPacks.GetItem<engine::Text>("Money_Text"), moneyText);
  SetText(PublicController::GetChild<engine::Text>("Money_Text", UiPacks.GetItem("PublicPanel")),
          moneyText);

  const std::string levelText = "Lv" + std::to_string(shownLevel);
  SetText(UiPacks.GetItem<engine::Text>("Menu_Level_Text"), levelText);
  SetText(PublicController::GetChild<engine::Text>("Level_Text", endCase), levelText);

  const engine::Sprite* badge = UiPacks.GetSprite(std::to_string(std::min(shownLevel, kLastBadge)));
  if (auto* image = UiPacks.GetItem<engine::Image>("Menu_Level_Image")) image->sprite = badge;
  if (auto* image = PublicController::GetChild<engine::Image>("Level_Image", endCase))
    image->sprite = badge;
}
