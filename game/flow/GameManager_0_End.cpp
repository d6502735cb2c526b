// The round end: the rank bar as it stood, the rank change by place, the
// revive offer with its countdown, and the hand-over to the settlement.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/scene/Facades.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/RoundUi.h"
#include "game/foundation/ComponentOf.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/RankTier.h"
#include "game/presentation/FlagBitController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/Analytics.h"
#include "game/units/PlayerController.h"

using RoundUi::ImageIn;
using RoundUi::SetActive;

namespace {

// Also the length of the RoundEndDim fade, so the field reaches full darkness as JudgeEndState
// runs.
constexpr float kJudgeDelay = 1.5f;
constexpr float kRoundInterfaceFade = 1;  // well inside the judge delay
constexpr const char* kRoundInterfaceFadeTask = "RoundInterfaceFade";
constexpr const char* kRoundEndDimTask = "RoundEndDim";
constexpr float kReviveSeconds = 10;
// With a 10 s countdown, the button appears with about 7 s left to use it.
constexpr float kContinueButtonDelay = 3;

// A rewarded video can be offered; a desktop run grants it at once.
bool ReviveOffered() {
  return Analytics::VideoReady() || FlagBitController::platform == Platform::PC;
}

Analytics::Params ReviveOffer() {
  return Analytics::VideoOffer("复活", "复活");
}

void SetFill(std::string_view name, engine::SceneObject* root, float fill) {
  if (auto* image = ImageIn(name, root)) image->fillAmount = fill;
}

// The tier labels of the bar: the five steps of the tier, without dashes.
void WriteTierLabels(engine::SceneObject* rankingCase, int32_t tier) {
  // Collects the labels under "Texts" and numbers them from one: "TinyRank_2_Text" gets the tier
  // name followed by 3.
  std::vector<engine::Text*> texts;
  if (engine::SceneObject* labels = PublicController::GetChild("Texts", rankingCase))
    labels->GetComponentsInChildren<engine::Text>(texts, true);
  std::string suffix = "-1";
  const std::string name = RankTier::Name(tier);
  for (engine::Text* text : texts) {
    for (int step = 0; step < 5; ++step)
      if (text->gameObject()->name() == "TinyRank_" + std::to_string(step) + "_Text")
        suffix = std::to_string(step + 1);
    text->text = name + suffix;
  }
}

}  // namespace

// canEnd lets the setup run once per round end, however often End is called; the mode's GameEnd at
// the bottom lies outside that guard and runs on each call. JudgeEndState follows kJudgeDelay
// seconds later and decides between the revive offer and the settlement.
void GameManager_0::End() {
  if (canEnd) {
    // The rank from before this round's change. The whole bar is drawn from it here, because
    // JudgeEndState writes the new rank only later.
    const int32_t R = PlayerData_0::Instance().data.RankingNumber;
    if (playerController) {
      playerController->isMove = false;
      playerController->canControll = false;
    }
    engine::SceneObject* endPanel = UiItem("EndPanel");
    for (const char* name : {"EndSettlementCase", "EndPanel_Buttons", "RelifeCase", "NowRank",
                             "RankingCase", "_4_EndSettlementCase"})
      SetActive(PublicController::GetChild(name, endPanel), false);
    RankingCase = PublicController::GetChild("RankingCase", endPanel);
    SetFill("Strip_Yellow", RankingCase, RankTier::StripFill(R));
    SetFill("Strip_Red", RankingCase, RankTier::StripFill(R));
    for (const char* name : {"NowRankText", "UpperRankEffect", "NextRank"})
      SetActive(PublicController::GetChild(name, RankingCase), false);

    // From rank 51 on there is no next tier to show, so the icon is made transparent rather than
    // removed. The player's own icon switches to the top tier later, at rank 56: at 53 the next
    // icon is hidden while the own one still comes from Tier(53).
    const bool top = R - 1 >= 50;
    if (auto* next = ImageIn("NextRank", RankingCase)) {
      next->sprite = RankTier::Icon(Items, top ? RankTier::kTopTier : RankTier::Tier(R) + 1);
      next->color = engine::Color{1, 1, 1, top ? 0.0f : 1.0f};
    }
    const int32_t tier = R - 1 > 54 ? RankTier::kTopTier : RankTier::Tier(R);
    if (auto* now = ImageIn("NowRank", endPanel)) now->sprite = RankTier::Icon(Items, tier);
    WriteTierLabels(RankingCase, RankTier::Tier(R));
    if (auto* text = PublicController::GetChild<engine::Text>("NowRankText", RankingCase))
      text->text = RankTier::Name(tier) + "-" + std::to_string(RankTier::Step(R));
    FadeOutRoundInterface();
    DimForResults();
    if (publicController)
      publicController->WaitTimeEvent(kJudgeDelay, true, "JudgeEndState",
                                      [this] { JudgeEndState(); });
    canEnd = false;
  }
  if (Map.MapGameMode) Map.MapGameMode->GameEnd();
}

engine::SceneObject* GameManager_0::InvincibleCaption() const {
  return vice_GameManager ? vice_GameManager->Items.GetItem("Invincible_Text") : nullptr;
}

// The round's interface fades over the round end's first second instead of
// going with the last frame of the fight: the fall and the notice of who
// struck stay readable until the results come.
void GameManager_0::FadeOutRoundInterface() {
  // Does nothing when the panel has no CanvasGroup or there is no publicController; the panel then
  // stays as it was.
  engine::SceneObject* hud = UiItem("GamingPanel");
  auto* group = ComponentOf<engine::CanvasGroup>(hud);
  if (!group || !publicController) return;
  hud->SetActive(true);
  // Its rows were put away with the round; an empty frame would stay behind,
  // and a fallen player is invincible no more.
  RoundUi::SetActive(UiItem("RankGrop"), false);
  RoundUi::SetActive(InvincibleCaption(), false);
  // The task has a name so that RestoreRoundInterface can stop it when the round goes on.
  publicController->KeepTimeEvent(
      kRoundInterfaceFade, true, kRoundInterfaceFadeTask,
      [group](float remaining) { group->alpha = remaining / kRoundInterfaceFade; },
      [hud, group] {
        // Alpha goes back to 1 only after the panel is hidden, so it doesn't flash up now and is
        // fully visible when next activated.
        hud->SetActive(false);
        group->alpha = 1;
      });
}

// The field darkens, slowly while the fall is still being read, to the shade
// the results come in over, so the round flows into them without a bare
// moment between.
void GameManager_0::DimForResults() {
  engine::SceneObject* dim = UiItem("RoundEndDim");
  auto* group = ComponentOf<engine::CanvasGroup>(dim);
  if (!group || !publicController) return;
  group->alpha = 0;
  dim->SetActive(true);
  publicController->KeepTimeEvent(
      kJudgeDelay, true, kRoundEndDimTask,
      [group](float remaining) {
        // Squaring keeps the start slow: with 0.75 s left done is 0.5 and alpha 0.25, with 0.3 s
        // left they are 0.8 and 0.64.
        const float done = 1 - remaining / kJudgeDelay;
        group->alpha = done * done;
      },
      [group] { group->alpha = 1; });
}

// The results bring their own darkening; a round that goes on brings none.
void GameManager_0::LiftResultsDim() {
  // Alpha is left as it is, since DimForResults sets it to 0 before showing the object again.
  if (publicController) publicController->StopIE(kRoundEndDimTask);
  RoundUi::SetActive(UiItem("RoundEndDim"), false);
}

// Undoes FadeOutRoundInterface and DimForResults for a round that goes on. The fade is stopped
// first, as its last step would otherwise switch GamingPanel off during play; alpha is then reset
// because a fade stopped halfway leaves the panel partly transparent. GamingPanel itself is not
// activated here.
void GameManager_0::RestoreRoundInterface() {
  if (publicController) publicController->StopIE(kRoundInterfaceFadeTask);
  if (auto* group = ComponentOf<engine::CanvasGroup>(UiItem("GamingPanel"))) group->alpha = 1;
  RoundUi::SetActive(UiItem("RankGrop"), true);
  RoundUi::SetActive(InvincibleCaption(), true);
  LiftResultsDim();
}

void GameManager_0::JudgeEndState() {
  if (publicController) publicController->StopIE("ReLifeCountdown");
  engine::SceneObject* endPanel = UiItem("EndPanel");
  SetActive(PublicController::GetChild("RelifeCase", endPanel), false);
  if (playerController && playerController->Hp <= 0 && cameraController) {
    UnitController* murderer = playerController->unitDataPack.MurdererUnit;
    cameraController->FollowTarget = murderer ? murderer->gameObject() : nullptr;
  }
  // The killer's mark has been seen; the results name the killer now.
  if (UnitController* killer = MarkedKiller())
    SetActive(killer->unitDataPack.InformationCase, false);
  SetActive(endPanel, true);
  LiftResultsDim();
  const int32_t place = RoundUi::PlaceOf(*this);
  const bool recording = publicController && publicController->FindSteper("DouyinRecording");

  auto offerRevive = [&](int32_t rankToRestore) {
    if (recording) ChangeRecordState(RecordState::Pause);
    ReLifePanel(Map.Name, rankToRestore);
  };
  if (Map.Name == "4" || Map.Name == "6") {
    if (place + 1 >= 2 && canReLife && ReviveOffered()) return offerRevive(0);
  } else {
    Data& data = PlayerData_0::Instance().data;
    LastRankNumber = data.RankingNumber;
    data.RankingNumber = RankTier::AfterRound(data.RankingNumber, place);
    if (Map.MapGameMode) Map.MapGameMode->GameEnd();
    Save();
    UpLoadRank();
    if (!RankTier::GainsRank(place) && canReLife && ReviveOffered())
      return offerRevive(LastRankNumber);
  }
  if (recording) ChangeRecordState(RecordState::Work);
  if (Map.MapGameMode) Map.MapGameMode->RealEnd();
}

void GameManager_0::ReLifePanel(const std::string& MapName, int32_t LastRank) {
  Analytics::Send("gt_ad_button_show", ReviveOffer());
  // Cleared when the offer is shown, not when it is accepted, so a declined offer uses up the
  // chance too.
  canReLife = false;
  engine::SceneObject* endPanel = UiItem("EndPanel");
  engine::SceneObject* relifeCase = PublicController::GetChild("RelifeCase", endPanel);
  SetActive(relifeCase, true);
  Round = Items.GetintNumber("_4_Round");
  Continue_Button = PublicController::GetChild("Continue_Button", relifeCase);
  SetActive(Continue_Button, false);
  if (publicController && Continue_Button)
    publicController->WaitTimeEvent(kContinueButtonDelay, true, "Continue_Button_Show",
                                    [button = Continue_Button] { button->SetActive(true); });

  if (MapName == "4") {
    // The reward is only stored here; AdsReLife starts what leads to it. On this map the round
    // counter is set one below the value read when the offer opened, so 5 becomes 4 before play
    // continues.
    getAdsGainCall = [this] {
      Analytics::Send("gt_ad_button_click", ReviveOffer());
      Items.GetNumber("_4_Round").intNumber = Round - 1;
      ContinueGame(true);
    };
  } else if (MapName == "6") {
    getAdsGainCall = [this] {
      Analytics::Send("gt_ad_button_click", ReviveOffer());
      ContinueGame(true);
    };
  } else {
    // LastRank is captured by value, so later writes to the LastRankNumber member can't change
    // what is restored. If the rank fell from 23 to 22, 23 is written back and saved before the
    // round continues.
    getAdsGainCall = [this, LastRank] {
      Analytics::Send("gt_ad_button_click", ReviveOffer());
      PlayerData_0::Instance().data.RankingNumber = LastRank;
      Save();
      ContinueGame(true);
    };
    // The bar slides from the rank before the round end to the lowered one.
    RankingCase = PublicController::GetChild("RankingCase", endPanel);
    SetActive(RankingCase, true);
    if (engine::Image* yellow = ImageIn("Strip_Yellow", RankingCase); yellow && publicController) {
      // r runs from 1 down to 0, so the blend 1 - r goes from the old fill to the new one: from
      // 0.6 to 0.4, r = 0.25 gives 0.45. Strip_Red isn't moved and keeps marking the old rank.
      InitFillAmount = yellow->fillAmount;
      auto target = [] { return RankTier::StripFill(PlayerData_0::Instance().data.RankingNumber); };
      publicController->KeepTimeEvent(
          1, true, "RankingStrip_Yellowfloat",
          [this, yellow, target](float r) {
            yellow->fillAmount = engine::math::Lerp(InitFillAmount, target(), 1 - r);
          },
          [yellow, target] { yellow->fillAmount = target(); });
    }
  }
  if (publicController)
    publicController->StartIE("ReLifeCountdown",
                              ReLifePanelCountdown([this] { CloseReviveOffer(); }));
}

// The shared way out of a declined offer, reached when the countdown runs out or through
// SkipReLife.
void GameManager_0::CloseReviveOffer() {
  // The paused recording runs on to the settlement, which stops it, so the
  // host is told to stop and the clip can be shared.
  if (publicController && publicController->FindSteper("DouyinRecording"))
    ChangeRecordState(RecordState::Work);
  if (Map.MapGameMode) Map.MapGameMode->RealEnd();
  SetActive(PublicController::GetChild("RelifeCase", UiItem("EndPanel")), false);
}

void GameManager_0::SkipReLife() {
  engine::SceneObject* relifeCase = PublicController::GetChild("RelifeCase", UiItem("EndPanel"));
  // A press after the offer has closed must not reach RealEnd again.
  if (!relifeCase || !relifeCase->activeInHierarchy()) return;
  // Stopped before closing, or the countdown would later close the offer a second time.
  if (publicController) publicController->StopIE("ReLifeCountdown");
  CloseReviveOffer();
}

engine::Task GameManager_0::ReLifePanelCountdown(Callback EndFunction) {
  float remaining = kReviveSeconds;
  const float full = kReviveSeconds;
  engine::SceneObject* endPanel = UiItem("EndPanel");
  auto* text = PublicController::GetChild<engine::Text>("ReLifeTimeCase", endPanel);
  auto* strip = ImageIn("ReLife_Strip", endPanel);
  while (remaining > 0) {
    remaining -= engine::Time::DeltaTime();
    // The cast drops the fraction, so 9.98 s shows as 9 and the whole last second as 0. The final
    // step may take remaining slightly below zero, which also shows as 0.
    if (text) text->text = std::to_string(static_cast<int32_t>(remaining));
    if (strip) strip->fillAmount = remaining / full;
    co_await engine::NextFrame{};
  }
  // Reached only when the time runs out; AdsReLife and SkipReLife stop the task before this call.
  EndFunction();
}

void GameManager_0::AdsReLife() {
  // The countdown ends first, so the offer can't expire into the settlement while the video plays.
  // RunAds then leads to the reward that ReLifePanel stored in getAdsGainCall.
  if (publicController) publicController->StopIE("ReLifeCountdown");
  RunAds("复活|复活");
}
