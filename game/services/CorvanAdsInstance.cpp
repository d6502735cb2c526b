/*
 * Polls the host for a remote ad policy while a round is played online, and rules interstitials
 * and the banner by it. Until a non-empty answer has been read into adData, the defaults there
 * decide. Commands leave through invokeAds, while the host's callbacks arrive in AdsCallback for
 * the subscribers. Interstitial requests share one clock and one countdown, which each show
 * restarts. Banner changes also move the touch controls, so both are switched together.
 */
#include "game/services/CorvanAdsInstance.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/SceneSteps.h"
#include "game/foundation/ComponentOf.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/foundation/utils.h"
#include "game/presentation/FlagBitController.h"
#include "game/presentation/PLController.h"
#include "game/presentation/UiController.h"
#include "game/services/CorvanBridge.h"
#include "game/services/HostCallbackText.h"

namespace com::corvan {
namespace {

constexpr float kPolicyRetrySeconds = 5;
// Answers longer than this are logged by their start only.
constexpr size_t kLoggedAnswerBytes = 512;

engine::SceneObject* UiItemOf(const Vice_GameManager* set, const char* name) {
  return set && set->uiController ? set->uiController->UiPacks.GetItem(name) : nullptr;
}

// The Android banner's backing image of an interface set, under "PublicPanel".
engine::SceneObject* BannerBackgroundOf(const Vice_GameManager* set) {
  return PublicController::GetChild("BannerBackground_Image", UiItemOf(set, "PublicPanel"));
}

engine::SceneObject* BannerBackground() {
  GameManager_0* manager = GameManager_0::Instance;
  return manager ? BannerBackgroundOf(manager->vice_GameManager) : nullptr;
}

// The host draws its banner over the bottom of a phone's screen: while it
// shows, the stick and the attack button of every interface set stand on the
// banner's band instead of under it.
void KeepControlsClearOfBanner(bool bannerShown) {
  GameManager_0* manager = GameManager_0::Instance;
  if (!manager) return;
  // The current set is appended when the controller's list lacks it or there is no controller, so
  // it is adjusted in either case and not twice.
  std::vector<Vice_GameManager*> sets;
  if (PLController::Instance) sets = PLController::Instance->VGameManegers;
  if (std::find(sets.begin(), sets.end(), manager->vice_GameManager) == sets.end())
    sets.push_back(manager->vice_GameManager);
  const bool phone = FlagBitController::platform != Platform::PC;
  for (const Vice_GameManager* set : sets) {
    auto* controls = ComponentOf<engine::RectTransform>(UiItemOf(set, "VirtualHandle"));
    auto* band = ComponentOf<engine::RectTransform>(BannerBackgroundOf(set));
    if (!controls || !band) continue;
    // A lift of 0 puts the lower edge back, so the same call undoes the shift once the banner
    // hides. On PC it stays 0.
    const float lift = phone && bannerShown ? band->rectSize().y : 0;
    controls->SetOffsetMin({controls->offsetMin().x, lift});
  }
}

}  // namespace

void CorvanAdsInstance::Awake() {
  // The clock starts here, so the first interstitial also waits minNgsTim seconds. A rejected copy
  // leaves its clock alone.
  if (CorvanBridge::KeepFirst(*this)) ngsTim = utils::CurrentSeconds();
}

void CorvanAdsInstance::OnDestroy() {
  CorvanBridge::Forget(*this);
}

void CorvanAdsInstance::Update() {
  GameManager_0* manager = GameManager_0::Instance;
  if (!manager || manager->gameState != GameManager_0::GameState::Gaming ||
      engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable)
    return;
  // Unscaled time keeps the poll at its pace when the game's time scale is slowed or zero. The
  // countdown stands still outside a round or offline, and as it starts at 0, the first eligible
  // frame asks at once.
  checkTime -= engine::Time::UnscaledDeltaTime();
  if (checkTime > 0) return;
  if (!busyAdCheck) AskForPolicy();
  checkTime = kPolicyRetrySeconds;
}

// An empty answer means the host has no policy yet: asked again in 5 s.
void CorvanAdsInstance::AskForPolicy() {
  const std::string answer = invokeAds(CA_GET_UM_OLPARAMS, kPolicyKey);
  engine::Debug::Log("CorvanAdsInstance checkRes:" + (answer.size() <= kLoggedAnswerBytes
                                                          ? answer
                                                          : HostCallbackText::Excerpt(answer)));
  if (answer.empty()) return;
  adData = ReadPolicy(answer);
  // Set even when the text was not JSON: the defaults then count as the policy and polling ends.
  busyAdCheck = true;
  // Catches up on a SwitchBanner(true) that came before the policy and could only be noted in
  // needBanner.
  if (adData.banner && needBanner) {
    invokeAds(CA_SHOW_BANNER, "");
    KeepControlsClearOfBanner(true);
  }
}

AdData CorvanAdsInstance::ReadPolicy(const std::string& text) {
  AdData policy;
  engine::Json::Value json;
  std::string error;
  if (!engine::Json::Parse(text, json, error)) {
    engine::Debug::LogWarning("Ad policy is not JSON, defaults kept: " + error);
    return policy;
  }
  for (const std::string& problem : engine::Json::FromJson(json, policy).errors)
    engine::Debug::LogWarning("Ad policy: " + problem + "; its default kept");
  return policy;
}

void CorvanAdsInstance::AdsCallback(int type, const std::string& msg) {
  if (!mCallBack.empty()) mCallBack.Invoke(type, msg);
}

void CorvanAdsInstance::ShowAV() {
  invokeAds(CA_SHOW_AV, "");
  invokeAds(CA_ADD_UM_EVENT, "show_av");
}

bool CorvanAdsInstance::ShowNGS(bool isForce) {
  // Refused requests count too. With a count of 3 and a show at 0 s, requests at 50, 60 and 70 s
  // leave 2, 1 and 0, so the third shows before the 100 s are over. Below 40 s even isForce is
  // refused.
  --ngsCount;
  const int64_t now = utils::CurrentSeconds();
  if (now - ngsTim < adData.minNgsTim) return false;
  if (!isForce && now - ngsTim < adData.ngsTim && ngsCount > 0) return false;
  ShowNGSImmediately();
  return true;
}

void CorvanAdsInstance::ShowNGSImmediately() {
  // No interval is checked on this path, but it restarts the interval that later ShowNGS calls
  // wait for.
  ResetNgsCount();
  invokeAds(CA_SHOW_NGS, "");
  invokeAds(CA_ADD_UM_EVENT, "show_ngs");
}

void CorvanAdsInstance::ShowBusyNGS() {
  if (adData.busyAd) ShowNGS(false);
}

void CorvanAdsInstance::ResetNgsCount() {
  ngsTim = utils::CurrentSeconds();
  // A policy that arrives between two shows changes the time limits at once, but the countdown
  // only from this reset on.
  ngsCount = adData.ngsCount;
}

void CorvanAdsInstance::SwitchBanner(bool isShow) {
  // Noted before the policy test, so AskForPolicy can still show the banner later.
  needBanner = isShow;
  if (!adData.banner) {
    if (isShow) return;
    invokeAds(CA_HIDE_BANNER, "");
    scene_steps::SetActive(BannerBackground(), false);
    KeepControlsClearOfBanner(false);
    return;
  }
  invokeAds(isShow ? CA_SHOW_BANNER : CA_HIDE_BANNER, "");
  const bool android = engine::Application::Platform() == engine::RuntimePlatform::Android;
  // The backing image is raised on Android only, but hiding clears it on every platform.
  if (!isShow || android) scene_steps::SetActive(BannerBackground(), isShow);
  KeepControlsClearOfBanner(isShow);
}

}  // namespace com::corvan
