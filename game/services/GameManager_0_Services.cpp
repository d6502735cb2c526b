// The game manager's host services: the rewarded-video flow and its reward
// offers, interstitial chances, the daily notice and the leaderboard.
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Device.h"
#include "engine/scene/Facades.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/SceneSteps.h"
#include "game/presentation/FlagBitController.h"
#include "game/presentation/TextManager.h"
#include "game/progression/PlayerData_0.h"
#include "game/progression/Storage.h"
#include "game/services/Analytics.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/services/CorvanNativeInstance.h"
#include "game/services/HostMessages.h"
#include "game/units/PlayerController.h"

using com::corvan::CorvanAds;
using com::corvan::CorvanNative;

namespace {

// The manager's own sound source stays silent while a video plays.
void MuteOwnSound(GameManager_0& manager, bool mute) {
  // With no audio source on the object there is nothing to mute and the call does nothing.
  if (auto* music = manager.gameObject()->GetComponent<engine::AudioSource>()) music->mute = mute;
}

// A missing object counts as the origin, so the coin rewards below can pass on a UI lookup that
// found nothing.
engine::Vec3 PositionOf(const engine::SceneObject* object) {
  return object ? object->transform()->position() : engine::Vec3{0, 0, 0};
}

// The control a press just went to; none when the call came from elsewhere.
engine::SceneObject* PressedButton() {
  engine::EventSystem* events = engine::EventSystem::Current();
  return events ? events->currentSelectedGameObject() : nullptr;
}

bool OnIOS() {
  return engine::Application::Platform() == engine::RuntimePlatform::IOS;
}

}  // namespace

// Starts a video for the reward already held in getAdsGainCall, which the callers install
// beforehand. Returns false, with no video shown and no sound muted, when no video is ready or
// CAinstance is null.
bool GameManager_0::SetGift(const std::string& data) {
  const size_t bar = data.find('|');
  // "升级物品|临时Buff" gives the type "升级物品" and the position "临时Buff". Without a bar the whole text is
  // the type and the position is empty. Both are stored because OnAdsCallback reports them when
  // the video ends.
  ad_position_type = data.substr(0, bar);
  ad_position = bar == std::string::npos ? std::string() : data.substr(bar + 1);
  if (!Analytics::VideoReady() || !CAinstance) return false;
  Analytics::Params params = Analytics::VideoOffer(ad_position_type, ad_position);
  params.insert(params.end(), {"ad_code", ""});
  Analytics::Send("gt_ad_show", params);
  MuteOwnSound(*this, true);
  CAinstance->ShowAV();
  // InterstitialChance does nothing while this is above zero, so no interstitial follows straight
  // on the video.
  firstNgsTime = 100;
  // One subscription at a time, so a video offered twice pays once. It
  // reaches the manager through Instance, so a scene reload while the host
  // is busy leaves nothing dangling.
  if (adsSubscribed_) return true;
  adsSubscribed_ = true;
  // Returning true for the video's result ends the subscription. That same callback runs
  // OnAdsCallback, which clears adsSubscribed_, so the next offer subscribes anew.
  SubscribeUntilDone(CAinstance->mCallBack, [](int type, const std::string& msg) {
    if (Instance) Instance->OnAdsCallback(type, msg);
    return type == CorvanAds::CA_IG_RV;
  });
  return true;
}

void GameManager_0::OnAdsCallback(int type, const std::string& msg) {
  MuteOwnSound(*this, false);
  // Other types stop here: they pay nothing and leave adsSubscribed_ set for the video's own
  // result.
  if (type != CorvanAds::CA_IG_RV) return;
  // The text must be exactly "true" to pay; "false", an empty message or any other wording counts
  // as not watched.
  const bool watched = msg == "true";
  if (watched) {
    PayVideoReward();
    if (publicController) publicController->AddSteper("AvAdsCount", false);
    firstNgsTime = 100;
  } else {
    CorvanAds::invokeAds(CorvanAds::CA_ADD_UM_EVENT, "gift_noshow");
  }
  Analytics::Send(
      "gt_ad_show_end",
      {"ad_type", "激励视频", "ad_position_type", ad_position_type, "ad_position", ad_position,
       "result", watched ? "成功" : "失败", "code_id", Analytics::VideoSlotId()});
  if (ad_position == "解锁皮肤")
    Analytics::Send("gt_get_item", {"item_type", "皮肤", "item_name", "皮肤", "method", "激励视频",
                                    "item_num", 1});
  // Cleared for a watched and an unwatched video alike, so the next SetGift can subscribe again.
  adsSubscribed_ = false;
}

// Pays the stored reward once. The slot is left with an empty function, not a null one, so a
// second call without a new offer is harmless.
void GameManager_0::PayVideoReward() {
  // Taken out first: a reward may install the next one.
  Callback reward = std::exchange(getAdsGainCall, [] {});
  // Runs from a local copy, so a reward that assigns getAdsGainCall does not destroy the function
  // being executed.
  reward();
}

void GameManager_0::GainButton() {
  getGainCall();
}

// Entry for a claim whose reward is already in getAdsGainCall. On PC the reward is paid at once
// without a video; elsewhere SetGift starts one and the payment waits for OnAdsCallback.
void GameManager_0::RunAds(const std::string& Data) {
  if (FlagBitController::platform == Platform::PC) {
    PayVideoReward();
  } else if (!SetGift(Data)) {
    // A claim that cannot start its video says so instead of doing nothing.
    OpenHintCase(TextManager::Instance
                     ? TextManager::Instance->GetText("MenuPanel", "Video_Not_Ready")
                     : std::string());
  }
}

void GameManager_0::AdsBuffButton() {
  // Read at the press and captured by value, so a change while the video plays cannot switch the
  // reward. Zero, also used when there is no publicController, means 20 knives; any other value
  // means a StrongBuff of 1.5.
  const int32_t buff = publicController ? publicController->GetSteper("AdsBuff") : 0;
  getAdsGainCall = [this, buff] {
    Analytics::Send("gt_ad_button_click", Analytics::VideoOffer("升级物品", "临时Buff"));
    // Checked when the reward runs, not at the press, because the player may have gone in the
    // meantime.
    if (!playerController) return;
    if (buff == 0)
      Addknife(playerController, 20);
    else
      playerController->StrongBuff = 1.5f;
  };
  scene_steps::SetActive(PublicController::GetChild("Ads_Buff_Button", UiItem("MenuPanel")), false);
  SetGift("升级物品|临时Buff");
}

// Installs the level reward and hides the pressed button; no video is started here. The coins are
// paid when PayVideoReward next runs.
void GameManager_0::AdsGainByLevel() {
  getAdsGainCall = [this] {
    Analytics::Send("gt_ad_button_click", Analytics::VideoOffer("解锁物品", "获得金币"));
    // A damaged profile's huge level pays the most coins there are, not a wrapped sum.
    const int64_t coins = int64_t{PlayerData_0::Instance().data.Level} * 40 + 200;
    // Level 3 pays 3 * 40 + 200 = 320 coins. The sum is made in 64 bits, so level 2147483647 gives
    // 85899346080 and is then clamped to 2147483647, while a level of -6 gives -40 and is clamped
    // to 0.
    GetMoneyAndShow(
        static_cast<int32_t>(std::clamp<int64_t>(coins, 0, std::numeric_limits<int32_t>::max())),
        PositionOf(UiItem("PublicPanel")), PositionOf(UiItem("Coin_Image")), "单局结束");
  };
  scene_steps::SetActive(PressedButton(), false);
}

// Money is captured at the call, while the panels are looked up only when the reward runs, after
// StartGame.
void GameManager_0::_4AdsDoubleMoney(int32_t Money) {
  getAdsGainCall = [this, Money] {
    Analytics::Send("gt_ad_button_click", Analytics::VideoOffer("多倍奖励", "多倍金币"));
    StartGame();
    engine::SceneObject* panel = UiItem("PublicPanel");
    GetMoneyAndShow(Money, PositionOf(panel),
                    PositionOf(PublicController::GetChild("Coin_Pic", panel)), "单局结束");
    Items.GetNumber("_4_MoneyMultiple").intNumber = 2;
  };
  SetGift("多倍奖励|多倍金币");
}

void GameManager_0::SetNoAdsThisTime() {
  firstNgsTime = 100;
  noAdsThisTime = true;
}

// Shows an interstitial only when every condition holds; CAinstance is tested first because the
// next test reads through it. Pop-ups block the chance only when needNoDialog is set, so the
// return from a pause, which passes false, ignores them.
void GameManager_0::InterstitialChance(bool needNoDialog) {
  if (!CAinstance || !CAinstance->adData.busyAd || firstNgsTime > 0 || !noAdsThisTime ||
      gameState == GameState::Gaming || (needNoDialog && !PopUpWindowsDatas.empty()))
    return;
  // The wait restarts only if ShowNGS reports success; a refused attempt leaves the next chance
  // open.
  if (CAinstance->ShowNGS(false)) SetNoAdsThisTime();
}

void GameManager_0::OnApplicationPause(bool paused) {
  if (!paused) InterstitialChance(false);
}

// --- daily notice ---

void GameManager_0::RequestLocalNotice() {
  // Only iOS goes through the permission request; other platforms add the notice directly.
  if (!OnIOS()) {
    AddNotification();
    return;
  }
  if (!CNinstance || noticeSubscribed_) return;
  // Marks a request as pending, so repeated calls before the answer neither subscribe nor ask
  // twice.
  noticeSubscribed_ = true;
  SubscribeUntilDone(CNinstance->mCallBack, [](int type, const std::string& msg) {
    // Callbacks of other types keep the subscription alive; the permission answer ends it,
    // whatever it says.
    if (type != CorvanNative::IG_GRANTEDNOTIFICATION) return false;
    if (Instance) Instance->OnRequestLocalNotice(type, msg);
    return true;
  });
  // Sent after subscribing, so the answer finds a listener already in place.
  CorvanNative::invokeNative(CorvanNative::CN_REQUEST_LOCALNOTICE, "");
}

void GameManager_0::OnRequestLocalNotice(int type, const std::string& msg) {
  if (type != CorvanNative::IG_GRANTEDNOTIFICATION) return;
  // Cleared for a yes and a no alike, so the permission can be requested again later.
  noticeSubscribed_ = false;
  if (msg == "true")
    AddNotification();
  else
    Storage::WriteConfig(Storage::TypeRefuseNotification, "true");
}

// A desktop run can send no notice: it leaves the shared random draws alone.
void GameManager_0::AddNotification() {
  if (!engine::Application::IsEditor()) {
    const std::string key = "Notification" + std::to_string(engine::Random::Range(0, 3));
    const std::string text =
        TextManager::Instance ? TextManager::Instance->GetText("Other", key) : "";
    // 86400 seconds is 24 hours, the delay handed to the host with the notice text.
    CorvanNative::invokeNative(CorvanNative::CN_ADD_LOCALNOTICE, HostMessages::Notice(text, 86400));
  }
  // Written in the editor too, where no notice is sent.
  Storage::WriteConfig(Storage::TypeRefuseNotification, "false");
}

// --- leaderboard ---

std::string GameManager_0::LeaderboardId() const {
  return OnIOS() ? IOS_LEADERBOARD : ANDROID_LEADERBOARD;
}

// Sends the player's level as the score. Without the login flag nothing is sent.
void GameManager_0::UpLoadRank() {
  if (!isLoginGameCenter) return;
  CorvanNative::invokeNative(
      CorvanNative::CN_UPLOADSCORE,
      HostMessages::Score(LeaderboardId(), PlayerData_0::Instance().data.Level));
}

void GameManager_0::ShowRank() {
  if (!isLoginGameCenter) {
    CorvanNative::invokeNative(CorvanNative::CN_LOGIN_GAMECENTER, "");
    // Must be set before UpLoadRank below, which returns at once without it.
    isLoginGameCenter = true;
  }
  UpLoadRank();
  // Without an ads instance the scope falls back to the default of AdData.
  const int32_t scope = CAinstance ? CAinstance->adData.rankScope : AdData{}.rankScope;
  CorvanNative::invokeNative(CorvanNative::CN_SHOWRANK,
                             HostMessages::Leaderboard(LeaderboardId(), scope));
}
