// The game manager's host services: the rewarded-video flow and the
// leaderboard.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Device.h"
#include "engine/scene/Facades.h"
#include "game/flow/GameManager_0.h"
#include "game/presentation/FlagBitController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/Analytics.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/services/CorvanNative.h"

using com::corvan::CorvanAds;
using com::corvan::CorvanNative;

namespace {

// The manager's own sound source stays silent while a video plays.
void MuteOwnSound(GameManager_0& manager, bool mute) {
  if (auto* music = manager.gameObject()->GetComponent<engine::AudioSource>()) music->mute = mute;
}

}  // namespace

// The daily notice is registered once the notification flow exists.
void GameManager_0::RequestLocalNotice() {}

void GameManager_0::SetGift(const std::string& data) {
  const size_t bar = data.find('|');
  ad_position_type = data.substr(0, bar);
  ad_position = bar == std::string::npos ? std::string() : data.substr(bar + 1);
  if (!Analytics::VideoReady() || !CAinstance) return;
  Analytics::Params params = Analytics::VideoOffer(ad_position_type, ad_position);
  params.insert(params.end(), {"ad_code", ""});
  Analytics::Send("gt_ad_show", params);
  MuteOwnSound(*this, true);
  CAinstance->ShowAV();
  firstNgsTime = 100;
  // One subscription at a time, so a video offered twice pays once. The
  // handler reaches the manager through Instance and leaves with the result,
  // so a scene reload mid-video leaves nothing dangling.
  if (adsSubscribed_) return;
  adsSubscribed_ = true;
  auto token = std::make_shared<int>(0);
  *token = CAinstance->mCallBack.Add([ads = CAinstance, token](int type, const std::string& msg) {
    if (Instance) Instance->OnAdsCallback(type, msg);
    if (type == CorvanAds::CA_IG_RV) ads->mCallBack.Remove(*token);
  });
}

void GameManager_0::OnAdsCallback(int type, const std::string& msg) {
  MuteOwnSound(*this, false);
  if (type != CorvanAds::CA_IG_RV) return;
  const bool watched = msg == "true";
  if (watched) {
    getAdsGainCall();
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
  adsSubscribed_ = false;
}

void GameManager_0::GainButton() {
  getGainCall();
}

void GameManager_0::RunAds(const std::string& Data) {
  if (FlagBitController::platform == Platform::PC)
    getAdsGainCall();
  else
    SetGift(Data);
}

std::string GameManager_0::LeaderboardId() const {
  return engine::Application::Platform() == engine::RuntimePlatform::IOS ? IOS_LEADERBOARD
                                                                         : ANDROID_LEADERBOARD;
}

void GameManager_0::UpLoadRank() {
  if (!isLoginGameCenter) return;
  CorvanNative::invokeNative(CorvanNative::CN_UPLOADSCORE,
                             "{\"category\":\"" + LeaderboardId() + "\",\"score\":" +
                                 std::to_string(PlayerData_0::Instance().data.Level) + "}");
}
