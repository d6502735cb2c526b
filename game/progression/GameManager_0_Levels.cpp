// Experience and levels, attribute upgrades and coin credits with their
// flying coins.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/scene/Facades.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/RoundUi.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/Analytics.h"
#include "game/units/PlayerController.h"

using engine::math::SaturatingAdd;
using RoundUi::Ui;

namespace {

constexpr int32_t kMostFlyingCoins = 10;

// A colour list shorter than the index expects gives white, not a read past its end.
engine::Color ColorAt(const std::vector<engine::Color>& colors, size_t index) {
  return index < colors.size() ? colors[index] : engine::Color::White();
}

}  // namespace

// Returns whether a level was gained, at most one per call. If a level needs 100, then 90 held
// plus 30 gained leaves 20 after the level-up. A surplus that would reach a further level waits
// for the next call. Nothing is saved here, so that is left to the caller.
bool GameManager_0::GetExperience(int32_t ExperienceNumber) {
  PlayerData_0& profile = PlayerData_0::Instance();
  profile.data.Experience = SaturatingAdd(profile.data.Experience, ExperienceNumber);
  if (profile.data.Experience < profile.UpperExperience()) return false;
  const int32_t nextLevel = SaturatingAdd(profile.data.Level, 1);
  Analytics::Send("gt_levelup", {"aflev", nextLevel});
  // The limit is subtracted before Level changes, so it is the same limit the check above compared
  // with.
  profile.data.Experience -= profile.UpperExperience();
  profile.data.Level = nextLevel;
  if (JudgeMapUnlockByLevel(profile.data.Level)) {
    // Both callbacks are copied because the members are replaced: a new getTaskCall that ran the
    // member itself would call itself without end.
    Callback pending = getTaskCall;
    Callback choose = getGainCall;
    // The unlock dialog waits until the round's results are left, and its
    // collect button takes its own map choice when it shows, whatever
    // dialog was queued before it.
    getTaskCall = [this, pending, choose] {
      pending();
      if (UiController* ui = Ui(*this)) ui->Black(0.7f, 0.5f);
      OpenDialogBoxPanel("UnlockMapCase", true,
                         [this, choose](engine::SceneObject*) { getGainCall = choose; });
      if (publicController) publicController->AddSteper("DialogBoxPanelOpened", true);
    };
  }
  return true;
}

// Raises one attribute, either as a video reward or for coins. AttributeInt is cast unchecked and
// has to be an AttributeType value, 0 to 2. Both ways share afterUpgrade, which saves, refreshes
// the live player and redraws the button; the video way only stores it for later.
void GameManager_0::UpAttributeLevel(int32_t AttributeInt) {
  PlayerData_0& profile = PlayerData_0::Instance();
  const auto attribute = static_cast<AttributeType>(AttributeInt);
  // The callback can outlive this call. It refers to the profile that Instance() returns, not to a
  // local, but the game manager has to exist when it runs.
  auto afterUpgrade = [this, &profile] {
    Save();
    if (playerController) {
      playerController->TakeProfileLevels();
      playerController->UnitInitalize(profile.data.Level, 1, true);
    }
    if (UiController* ui = Ui(*this)) ui->isMoneyTextRun = true;
    AttributeButtonStateChangeByMoney(profile.data.Money);
  };
  if (publicController && publicController->FindSteper("AttributeUpperByAds")) {
    // The free upgrade is the reward of a watched video.
    getAdsGainCall = [attribute, afterUpgrade] {
      Analytics::Send("gt_ad_button_click", Analytics::VideoOffer("升级物品", "升级属性"));
      PlayerData_0::Instance().UpAttribute(attribute);
      afterUpgrade();
    };
    SetGift("升级物品|升级属性");
    // The mark is used up by the request itself, so the next press goes the paid way unless the
    // mark is set again.
    publicController->RemoveSteper("AttributeUpperByAds");
  } else {
    // A refused purchase ends here, with nothing saved and no redraw.
    if (!profile.JudgeAttributeUp(attribute)) return;
    afterUpgrade();
  }
  if (UiController* ui = Ui(*this)) ui->MenuUi();
}

// Redraws the strength button of the set now shown. The amount passed in is ignored and the
// profile's balance is read instead, so callers must update the profile first.
void GameManager_0::AttributeButtonStateChangeByMoney(int32_t) {
  if (!vice_GameManager) return;
  engine::SceneObject* button = vice_GameManager->objectsPacksGroup.GetObjectByName(
      "AttributeButton", "AttributeButton_Strong");
  if (!button) return;
  PlayerData_0& profile = PlayerData_0::Instance();
  const int32_t level = profile.data.StrongLevel;
  const int32_t price = profile.GetAttributeUpConsume(AttributeType::StrongLevel);
  const bool gaming = gameState == GameState::Gaming;
  // During a round the video offer is off, even if its mark is set, and the button depends on
  // coins alone.
  const bool adOffer =
      !gaming && publicController && publicController->FindSteper("AttributeUpperByAds");
  const bool affordable = profile.data.Money >= price;
  const bool lit = adOffer || affordable;
  const std::vector<engine::Color>& colors = vice_GameManager->Items.ColorGroup;
  const PackGroup* ui = Ui(*this) ? &Ui(*this)->UiPacks : nullptr;
  auto sprite = [ui](const char* name) { return ui ? ui->GetSprite(name) : nullptr; };

  if (auto* text = PublicController::GetChild<engine::Text>("Level_Text", button))
    text->text = "Lv" + std::to_string(level);
  // The bonus shown is level times 2 plus 10, so level 3 reads "+16".
  if (auto* text = PublicController::GetChild<engine::Text>("Number", button))
    text->text = "+" + std::to_string(SaturatingAdd(engine::math::SaturatingMul(level, 2), 10));
  if (auto* pay = PublicController::GetChild<engine::Text>("Pay_Text", button)) {
    pay->color = ColorAt(colors, lit ? 2 : 3);
    pay->text =
        adOffer ? (TextManager::Instance ? TextManager::Instance->GetText("MenuPanel", "Ads_Video")
                                         : "")
                : std::to_string(price);
  }
  if (auto* control = button->GetComponent<engine::Button>()) control->interactable = lit;
  if (auto* image = button->GetComponent<engine::Image>())
    image->sprite = sprite(lit ? "UpperStrong_On" : "UpperStrong_Off");
  if (auto* state = PublicController::GetChild<engine::Image>("State_Image", button))
    state->sprite = sprite(adOffer ? "Ad_Pic_0" : "Upper_Pic");
  // With a video offer or during a round, the coin icon shows only if the price can be paid. In
  // the menu without an offer it stays visible beside a price out of reach.
  if (auto* coin = PublicController::GetChild<engine::Image>("Coin_Pic", button))
    coin->SetEnabled(adOffer || gaming ? affordable : true);
}

void GameManager_0::GetMoneyAndShow(int32_t MoneyCount, engine::Vec3 SourceWay,
                                    engine::Vec3 TargetWay, const std::string& getType) {
  PlayerData_0& profile = PlayerData_0::Instance();
  UiController* ui = Ui(*this);
  // The starting value has to be noted before SetMoney, or the count would begin at the new
  // balance.
  if (ui) ui->NumberCase["Menu_Money_Text"] = static_cast<float>(profile.Money());
  // The full amount is credited here, before any coin flies, so the balance does not depend on the
  // animation or on an interface being present.
  profile.SetMoney(SaturatingAdd(profile.Money(), MoneyCount));
  Analytics::Send("gt_get_coins", {"coin_type", "金币", "method", getType, "coin_num", MoneyCount,
                                   "coin_left", profile.Money()});
  if (ui) {
    // The difference is taken from the number held for the counter, not from MoneyCount, so
    // earlier credits not yet counted are included. With 100 on the counter, 105 in the profile
    // and 20 credited, it is 25, and the cap makes that 10 coins. Zero or less launches none.
    const int32_t difference = profile.Money() - ui->UiPacks.GetNumber("Money_Text").intNumber;
    ui->NumberCase["MoneyTarget"] = static_cast<float>(difference);
    engine::SceneObject* coinTemplate = Items.GetItem("Coin_Image");
    engine::SceneObject* effectCase = Items.GetItem("EffectCase");
    for (int32_t i = 0;
         publicController && coinTemplate && i < std::min(difference, kMostFlyingCoins); ++i) {
      publicController->CreatObject(
          "Coin", coinTemplate, SourceWay, effectCase,
          [this, TargetWay](engine::SceneObject* coin) {
            float scale = engine::Random::Range(1.0f, 2.0f);
            coin->transform()->SetLocalScale({scale, scale, scale});
            publicController->StartTask(CoinFlyEffect(coin, TargetWay));
            return coin;
          },
          true);
    }
  }
  Save();
}

// Flies one coin in three stages: a scatter for half a second, a random pause, then the flight to
// the target. The coin object has to stay alive throughout, since its pointer is used again after
// every frame.
engine::Task GameManager_0::CoinFlyEffect(engine::SceneObject* objectTransform,
                                          engine::Vec3 TargetWay) {
  engine::Transform* coin = objectTransform->transform();
  engine::Vec3 direction = engine::math::Normalized(
      engine::Vec3{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), 0});
  engine::Vec3 scatter = coin->position() + direction * engine::Random::Range(1.0f, 3.0f);
  for (float t = 0.5f; t > 0; t -= engine::Time::DeltaTime()) {
    // Each frame covers a fifth of the distance left, so the coin starts fast and slows down near
    // its scatter point.
    coin->SetPosition(engine::math::Lerp(coin->position(), scatter, 0.2f));
    co_await engine::NextFrame{};
  }
  for (float wait = engine::Random::Range(0.1f, 0.5f); wait > 0; wait -= engine::Time::DeltaTime())
    co_await engine::NextFrame{};
  // Each step leaves 70 percent of the distance, so the coin never lands exactly and the loop
  // needs a threshold. From 10 units away it goes to 7, then 4.9, and is within 0.1 after 13
  // frames.
  while (engine::math::Distance(coin->position(), TargetWay) > 0.1f) {
    coin->SetPosition(engine::math::Lerp(coin->position(), TargetWay, 0.3f));
    co_await engine::NextFrame{};
  }
  // The first coin to arrive sets the counter running; later ones set the same flag again.
  if (UiController* ui = Ui(*this)) ui->isMoneyTextRun = true;
  objectTransform->SetActive(false);
}
