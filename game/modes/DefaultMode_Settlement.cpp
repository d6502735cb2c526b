// The brawl settlement: pay by place, kills and map, the level-up panel,
// the result cards, the rank bar and the round's report line.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/RoundUi.h"
#include "game/flow/SceneSteps.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/DefaultMode.h"
#include "game/modes/RankTier.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/Analytics.h"
#include "game/units/PlayerController.h"

using namespace RoundUi;

namespace {

// Also the wait before the result screen, which therefore opens as the level panel closes.
constexpr float kLevelPanelSeconds = 2.5f;
constexpr float kCardInterval = 0.2f;
// The share of the remaining way covered per frame, so the pace follows the frame rate. What is
// left shrinks to 0.7 each time: a card growing in width from 0 to 1 is within 0.01 after 13
// frames.
constexpr float kPopFactor = 0.3f;
constexpr float kPopDone = 0.01f;
// Levels above this share its badge: level 20 shows picture "15".
constexpr int32_t kLastBadge = 15;
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Used for both the show and the click event, so the two carry the same parameters and can be
// matched.
Analytics::Params DoublingOffer() {
  return Analytics::VideoOffer("多倍奖励", "翻倍金币");
}

// The bar's two strips slide from where they stand to the rank's fill.
void SlideRankBar(GameManager_0& manager, engine::SceneObject* rankingCase, float seconds) {
  // A function rather than a number: the rank is read again at each step of the slide, so the
  // strips end at the fill of the rank then held.
  auto target = [] { return RankTier::StripFill(PlayerData_0::Instance().data.RankingNumber); };
  struct Bar {
    const char* strip;
    const char* task;
  };
  for (const Bar& bar : {Bar{"Strip_Yellow", "RankingStrip_Yellowfloat"},
                         Bar{"Strip_Red", "RankingStrip_Redfloat"}}) {
    engine::Image* strip = ImageIn(bar.strip, rankingCase);
    if (!strip || !manager.publicController) continue;
    manager.publicController->KeepTimeEvent(
        seconds, true, bar.task,
        [&manager, strip, target](float r) {
          // At r = 1 the strip stands at InitFillAmount and at r = 0 at the target. The closing
          // callback sets the target outright, so the end does not depend on the last step hitting
          // 0.
          strip->fillAmount = engine::math::Lerp(manager.InitFillAmount, target(), 1 - r);
        },
        [strip, target] { strip->fillAmount = target(); });
  }
}

// One frame of a pop-in: 30 % of the way to full size; false once there.
bool GrowStep(engine::Transform& transform) {
  const engine::Vec3 full{1, 1, 1};
  // The scale is left a hair short of full size here, not snapped to it. An object already at full
  // size is finished at once.
  if (engine::math::Distance(transform.localScale(), full) < kPopDone) return false;
  transform.SetLocalScale(engine::math::Lerp(transform.localScale(), full, kPopFactor));
  return true;
}

// The pointer is used again in each frame, so the object has to live until it has grown in.
engine::Task GrowIn(engine::SceneObject* target) {
  while (GrowStep(*target->transform())) co_await engine::NextFrame{};
}

}  // namespace

void DefaultMode::GameStartContinue() {
  // Set before the manager check, so the report knows of the revival even when the event can't be
  // sent.
  roundStart_.revived = true;
  GameManager_0* manager = gameManager();
  if (!manager) return;
  Analytics::Params params = Analytics::RoundOf(kModeName, Analytics::MapId(manager->Map.Name));
  params.insert(params.end(), {"method", "激励视频"});
  Analytics::Send("gt_revive", params);
}

// Settles the round in two stages. Here the place, pay and level-up are worked out and the texts
// written; OpenResultScreen follows through a timer, after the level panel if there is one. The
// coins wait for PopIn, which credits them with the player's card.
void DefaultMode::RealEnd() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  PublicController* hub = manager->publicController;
  // Removed first, so that later kills no longer reach CountKill and ask for the End state again.
  // Clearing the flag lets the next round subscribe.
  if (hub && subscribed_) hub->UnitsEvent.Remove(subscription_);
  subscribed_ = false;
  Data& data = PlayerData_0::Instance().data;
  const int32_t place = PlaceOf(*manager);
  // PlaceOf counts from 0 and the pay and texts from 1; CardFor and GainsRank take the place, not
  // the rank.
  const int32_t rank = place + 1;
  Analytics::Params ended = Analytics::RoundOf(kModeName, Analytics::MapId(manager->Map.Name));
  // For the event the first two ranks count as success. That is separate from isWin, which
  // GainsRank decides further down. The duration is cut to whole seconds.
  ended.insert(ended.end(), {"result", rank < 3 ? "success" : "fail", "duration",
                             static_cast<int32_t>(manager->GamingTime), "rank",
                             RankTier::FullName(data.RankingNumber)});
  Analytics::Send("gt_end_play", ended);
  if (hub) hub->StopIE("ReLifeCountdown");
  // Asked once and kept, so the offer's show event and the look of its button agree even if the
  // video's state changes during the level panel.
  isAdsReady = Analytics::VideoReady();
  engine::SceneObject* endPanel = UiItem(*manager, "EndPanel");
  engine::SceneObject* upperLevelPanel = UiItem(*manager, "UpperLevelPanel");
  engine::SceneObject* settlementCase = Child("EndSettlementCase", endPanel);
  engine::SceneObject* rankingCase = Child("RankingCase", endPanel);
  engine::SceneObject* buttons = Child("EndPanel_Buttons", endPanel);
  SetActive(Child("UpperRankEffect", rankingCase), false);
  const auto count = static_cast<int32_t>(manager->UnitRank.size());
  const int32_t kills =
      manager->playerController ? manager->playerController->unitDataPack.KillCount : 0;
  SetActive(endPanel, true);
  SetActive(upperLevelPanel, false);
  SetActive(buttons, true);

  const std::string rankText = Format(Text("EndPanel", "Rank_Text"), std::to_string(rank));
  if (manager->playerController)
    SetText("PlayerName_Text", endPanel, manager->playerController->unitDataPack.Name);
  SetText("Rank_Text", endPanel, rankText);
  if (auto* killer =
          Ui(*manager) ? Ui(*manager)->UiPacks.GetItem<engine::Text>("EndKillerText") : nullptr) {
    // First place is tested before the clock, so a player leading when time runs out reads the win
    // text. If neither holds, the text that is already there stays.
    if (!manager->UnitRank.empty() && manager->UnitRank[0] == manager->playerController)
      killer->text = Text("EndPanel", "Win");
    else if (manager->CountDownTime <= 0)
      killer->text = Text("EndPanel", "TimeOut");
  }
  engine::SceneObject* gainCase = UiItem(*manager, "GainCase");
  SetText("Gain_Name_Text", gainCase, rankText);

  const char* voice = "Lose";
  engine::Debug::Log("Rank" + std::to_string(rank));
  // Below level 4 the difficulty is left alone. From then on a rank of 7 or worse lowers it by
  // one, never under 0.
  if (data.Level >= 4) {
    engine::Debug::Log("难度" + std::to_string(manager->GameDifficulty));
    if (rank >= 7) {
      engine::Debug::Log("减少难度");
      manager->GameDifficulty = std::max(0, manager->GameDifficulty - 1);
    }
  }
  isWin = RankTier::GainsRank(place);
  if (isWin) voice = "Win";
  if (std::optional<VoicePack> music = manager->Items.GetVoice(voice)) manager->PlayBgm(*music);

  const Gains gains = RoundGains(manager->Map.Name, count, rank, kills);
  GainMoney = gains.money;
  GainExperience = gains.experience;
  SetText("Gain_Coin_Number_Text", gainCase, "+" + std::to_string(GainMoney));
  SetText("Gain_Experience_Text", gainCase, "+" + std::to_string(GainExperience) + "Exp");
  SetText("Ad_MoneyText", buttons, "+" + std::to_string(engine::math::SaturatingMul(4, GainMoney)));
  manager->getAdsGainCall = [this, manager] {
    Analytics::Send("gt_ad_button_click", DoublingOffer());
    manager->GetMoneyAndShow(engine::math::SaturatingMul(2, GainMoney),
                             PositionOf(UiItem(*manager, "PublicPanel")),
                             PositionOf(UiItem(*manager, "Coin_Image")), "激励视频");
  };

  float resultDelay = 0;
  // On a level-up the ranking, buttons and cards are hidden so that the level panel stands alone.
  // OpenResultScreen and ShowRankBar switch them on again.
  if (manager->GetExperience(GainExperience)) {
    SetActive(rankingCase, false);
    SetActive(buttons, false);
    SetActive(settlementCase, false);
    SetActive(upperLevelPanel, true);
    // Read after GetExperience has run, so that the badge, the text and the bonus go by the level
    // reached.
    const int32_t level = data.Level;
    if (auto* picture = ImageIn("Upper_Level_Pic", upperLevelPanel); picture && Ui(*manager))
      picture->sprite =
          Ui(*manager)->UiPacks.GetSprite(std::to_string(std::min(level, kLastBadge)));
    SetText("Upper_Level_Text", upperLevelPanel, "Lv" + std::to_string(level));
    // Level 5 pays 900 coins. The sum is done in 64 bits and then limited, because a very high
    // level times 100 would not fit 32 bits.
    const int32_t bonus = engine::math::Saturate(int64_t{level} * 100 + 400);
    SetText("Explain_Text", upperLevelPanel,
            Format(Text("EndPanel", "Upper_Gain_Money"), std::to_string(bonus)));
    if (hub)
      hub->WaitTimeEvent(kLevelPanelSeconds, false, "",
                         [upperLevelPanel] { SetActive(upperLevelPanel, false); });
    // From here on GainMoney holds the pay and the bonus together; the player's card, the credit
    // in PopIn and the report all use this total.
    GainMoney = engine::math::SaturatingAdd(GainMoney, bonus);
    resultDelay = kLevelPanelSeconds;
  }
  // Both cases take the same path: with no level-up the delay is 0, otherwise it equals the time
  // the level panel stays up.
  if (hub) hub->WaitTimeEvent(resultDelay, false, "", [this] { OpenResultScreen(); });
  manager->Save();
}

void DefaultMode::OpenResultScreen() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  Data& data = PlayerData_0::Instance().data;
  // Taken when the screen opens. The rank bar, the promotion effect and the report's rank after
  // the round all use this copy.
  PlayerRankingNumber = data.RankingNumber;
  if (isAdsReady) Analytics::Send("gt_ad_button_show", DoublingOffer());
  engine::SceneObject* endPanel = UiItem(*manager, "EndPanel");
  engine::SceneObject* buttons = Child("EndPanel_Buttons", endPanel);
  // Without a video the button can't be pressed, and its texts and pictures turn grey with it.
  if (engine::SceneObject* adButton = Child("AdContinueButton", buttons)) {
    if (auto* button = adButton->GetComponent<engine::Button>()) button->interactable = isAdsReady;
    const engine::Color lit = isAdsReady ? engine::Color::White() : kGrey;
    if (auto* image = adButton->GetComponent<engine::Image>()) image->color = lit;
    for (const char* name : {"DoubleGain_Text", "Ad_MoneyText"})
      if (auto* text = PublicController::GetChild<engine::Text>(name, adButton)) text->color = lit;
    for (const char* name : {"Av_Pic", "Coint_Pic"})
      if (auto* image = ImageIn(name, adButton)) image->color = lit;
    if (auto* text = PublicController::GetChild<engine::Text>("X2_Text", adButton))
      text->color = isAdsReady ? engine::Color::Yellow() : kGrey;
  }
  // The tests stop at the first false one, so the counter moves only while EvaluateState is 0. The
  // rating panel opens once it has passed 2.
  if (data.EvaluateState == 0 && manager->publicController &&
      manager->publicController->AddSteper("Evaluate", false) > 2)
    manager->OpenRatePanel(true);
  SetActive(Child("MoneyCase", UiItem(*manager, "PublicPanel")), true);
  SetActive(Child("EndSettlementCase", endPanel), true);
  SetActive(buttons, true);
  // Must come before the loop below: it fills RoundRankCase and finds the player's position in it.
  FillCards();
  // The buttons are shrunk to nothing but stay active; the last card's PopIn makes them grow back.
  if (buttons)
    for (size_t i = 0; i < buttons->childCount(); ++i)
      buttons->GetChild(i)->transform()->SetLocalScale({0, 0, 0});
  // Each card starts 0.2 s after the one before, the fifth at 0.8 s. The order is that of the
  // list, so the best place appears first.
  for (size_t c = 0; c < RoundRankCase.size() && manager->publicController; ++c)
    manager->publicController->StartTask(
        PopIn(RoundRankCase[c], kCardInterval * static_cast<float>(c), c == playerCardOrder_,
              c + 1 == RoundRankCase.size()));
  ShowRankBar();
}

// Only exactly 1 takes the singular text; 0 kills uses the plural one.
std::string DefaultMode::KillCountText(int32_t kills) {
  return Format(Text("EndPanel", kills == 1 ? "Kill_Count_One_Text" : "Kill_Count_Text"),
                std::to_string(kills));
}

// The manager is used without a check, so this may be called only where one is known to exist, as
// in OpenResultScreen.
void DefaultMode::FillCards() {
  GameManager_0* manager = gameManager();
  // Emptied before the early return, so that missing cards don't leave those of the last round to
  // be shown again.
  RoundRankCase.clear();
  ObjectsPack* cards =
      manager->vice_GameManager
          ? manager->vice_GameManager->objectsPacksGroup.GetPack("RoundRankGainCase")
          : nullptr;
  if (!cards) return;
  // All cards lose their width, including those that get no fighter this time and so stay out of
  // sight. The others open sideways in PopIn.
  for (size_t i = 0; i < cards->objectPack.size(); ++i)
    if (engine::SceneObject* card = cards->GetObjectByIndex(i))
      card->transform()->SetLocalScale({0, 1, 1});
  const int32_t place = PlaceOf(*manager);
  const std::vector<engine::Color>& colors = manager->vice_GameManager->Items.ColorGroup;
  for (size_t index = 0; index < manager->UnitRank.size(); ++index) {
    const auto k = static_cast<int32_t>(index);
    UnitController* fighter = manager->UnitRank[index];
    std::optional<CardSlot> slot = CardFor(k, place);
    engine::SceneObject* card =
        slot ? cards->GetObjectByIndex(static_cast<size_t>(slot->card)) : nullptr;
    // Passes over fighters that CardFor gives no slot, and slots for which no card object exists.
    if (!card || !fighter) continue;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(card->transform()))
      rect->anchoredPosition = slot->position;
    // The position in the list, not the place, since skipped fighters leave no entry. A player at
    // index 9 follows the seven others shown and so gets position 7.
    if (k == place) playerCardOrder_ = RoundRankCase.size();
    RoundRankCase.push_back(card);
    // From the fourth place on a Chinese screen says "第 4 名", not "4th".
    const std::string placeText =
        k < 3 ? Text("EndPanel", "RoundRank_" + std::to_string(k))
        : TextManager::ChineseInterface()
            ? scene_steps::FillFirstArgument(Text("EndPanel", "Rank_Text"), std::to_string(k + 1))
            : std::to_string(k + 1) + "th";
    if (auto* text = PublicController::GetChild<engine::Text>("RankNumber_Text", card)) {
      text->text = " " + placeText;
      // The first three places have a colour each, and all later ones share the fourth. Where that
      // colour isn't defined, the text keeps its own.
      if (size_t c = static_cast<size_t>(std::min(k, 3)); c < colors.size())
        text->color = colors[c];
    }
    SetText("Name_Text", card, fighter->unitDataPack.Name);
    SetText("Task_Text", card, KillCountText(fighter->unitDataPack.KillCount));
    // Coins, experience and the crown belong to the player's card alone; the crown shows only for
    // first place.
    if (k == place) {
      SetText("Gain_Coin_Number_Text", card, "+" + std::to_string(GainMoney));
      SetText("Gain_Experience_Text", card, "+" + std::to_string(GainExperience) + "Exp");
      SetActive(Child("Crown_Image", card), k == 0);
    }
  }
}

engine::Task DefaultMode::PopIn(engine::SceneObject* target, float delay, bool playerCard,
                                bool lastCard) {
  // Counts down frame time, so the spacing of the cards doesn't depend on the frame rate, unlike
  // the growth that follows.
  for (; delay > 0; delay -= engine::Time::DeltaTime()) co_await engine::NextFrame{};
  while (GrowStep(*target->transform())) co_await engine::NextFrame{};
  // Fetched only after the waits, as frames have passed since the task began.
  GameManager_0* manager = gameManager();
  if (!manager) co_return;
  // The one place where the round's coins are credited. Exactly one card may carry this flag, or
  // the pay would be given twice.
  if (playerCard) {
    manager->GetMoneyAndShow(GainMoney, PositionOf(Child("Gain_Coin_Case", target)),
                             PositionOf(Child("Coin_Pic", UiItem(*manager, "PublicPanel"))),
                             "单局结束");
    roundStart_.coinsCredited = true;
  }
  if (lastCard) roundStart_.cardsIn = true;
  // Worked out after both flags, because the player's card can also be the last and set both in
  // one call. Otherwise the first of the two leaves it false and the second completes the report.
  roundStart_.settled = roundStart_.coinsCredited && roundStart_.cardsIn;
  if (lastCard && manager->publicController) {
    PublicController* hub = manager->publicController;
    // While a recording runs, it is stopped after 0.8 s and the buttons wait 2.5 s instead of 0.3
    // s, so they appear only after the stop.
    const bool recording = hub->FindSteper("DouyinRecording");
    if (recording)
      hub->WaitTimeEvent(0.8f, false, "", [manager] {
        manager->ChangeRecordState(GameManager_0::RecordState::End);
      });
    hub->WaitTimeEvent(recording ? 2.5f : 0.3f, false, "", [manager] {
      PopInChildren(*manager, Child("EndPanel_Buttons", UiItem(*manager, "EndPanel")));
    });
  }
}

// All children start together. They have to be scaled down beforehand, since one at full size has
// nothing left to grow.
void DefaultMode::PopInChildren(GameManager_0& manager, engine::SceneObject* parent) {
  if (!parent || !manager.publicController) return;
  for (size_t i = 0; i < parent->childCount(); ++i)
    manager.publicController->StartTask(GrowIn(parent->GetChild(i)));
}

void DefaultMode::ShowRankBar() {
  GameManager_0* manager = gameManager();
  engine::SceneObject* endPanel = UiItem(*manager, "EndPanel");
  engine::SceneObject* rankingCase = Child("RankingCase", endPanel);
  SetActive(Child("NowRank", endPanel), true);
  SetActive(rankingCase, true);
  float seconds = 1;
  // Ranks come in groups of five, so 1, 6 or 11 is the first of a new tier, and reaching it with a
  // win is a promotion. The strips then start empty, and the rank text is left to PromotionEffect.
  // The slide takes 0.5 s, so it is over before the effect at 0.7 s.
  if (PlayerRankingNumber % 5 == 1 && isWin) {
    for (const char* name : {"Strip_Yellow", "Strip_Red"})
      if (auto* strip = ImageIn(name, rankingCase)) strip->fillAmount = 0;
    if (manager->publicController)
      manager->publicController->WaitTimeEvent(0.7f, true, "UpperRanking",
                                               [this] { PromotionEffect(); });
    seconds = 0.5f;
  } else {
    SetText("NowRankText", rankingCase, RankTier::FullName(PlayerRankingNumber));
  }
  SetActive(Child("NowRankText", rankingCase), true);
  SetActive(Child("NextRank", rankingCase), true);
  // Read after a promotion has emptied the strips and before the slide begins. Both strips start
  // from the yellow one's fill.
  if (auto* yellow = ImageIn("Strip_Yellow", rankingCase))
    manager->InitFillAmount = yellow->fillAmount;
  SlideRankBar(*manager, rankingCase, seconds);
}

void DefaultMode::PromotionEffect() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  engine::SceneObject* endPanel = UiItem(*manager, "EndPanel");
  engine::SceneObject* rankingCase = Child("RankingCase", endPanel);
  engine::SceneObject* effect = Child("UpperRankEffect", rankingCase);
  SetActive(effect, true);
  // Whole division gives the tier, so rank 11 is tier 2; from kTopRank on it is held at the top
  // tier.
  const int32_t tier =
      PlayerRankingNumber >= RankTier::kTopRank ? RankTier::kTopTier : PlayerRankingNumber / 5;
  const engine::Sprite* icon = RankTier::Icon(manager->Items, tier);
  if (auto* image = ImageIn("number", effect)) image->sprite = icon;
  if (auto* image = ImageIn("NowRank", endPanel)) image->sprite = icon;
  const std::string name = RankTier::Name(tier);
  // The five labels of the tier count from 1 although the text objects count from 0.
  for (int step = 0; step < 5; ++step)
    SetText("TinyRank_" + std::to_string(step) + "_Text", Child("Texts", rankingCase),
            name + "-" + std::to_string(step + 1));
  SetText("NowRankText", rankingCase, RankTier::FullName(PlayerRankingNumber));
  // True from rank 51 on, where no higher tier is left to announce: the next icon is then made
  // fully transparent. Below that it shows the tier after the current one.
  const bool top = PlayerRankingNumber - 1 >= 50;
  if (auto* next = ImageIn("NextRank", rankingCase)) {
    next->sprite = RankTier::Icon(
        manager->Items, top ? RankTier::kTopTier : RankTier::Tier(PlayerRankingNumber) + 1);
    next->color = engine::Color{1, 1, 1, top ? 0.0f : 1.0f};
  }
}

// Level and coins are read from the live record, the other values from what the round stored. The
// line is therefore complete only once RoundSettled is true, after the player's card has credited
// the coins.
void DefaultMode::WriteRoundResult(engine::Json::Value& line) const {
  const Data& data = PlayerData_0::Instance().data;
  line["knives_scattered"] = roundStart_.knivesScattered;
  line["rank_before"] = roundStart_.rankBefore;
  line["rank_after"] = PlayerRankingNumber;
  line["coins_gained"] = GainMoney;
  line["experience_gained"] = GainExperience;
  line["revived"] = roundStart_.revived;
  line["level_before"] = roundStart_.levelBefore;
  line["level"] = data.Level;
  line["coins"] = data.Money;
}
