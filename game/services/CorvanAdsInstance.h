#pragma once
#include <cstdint>
#include <string>

#include "game/foundation/HandlerList.h"
#include "game/services/AdData.h"
#include "game/services/CorvanAds.h"

namespace com::corvan {

// The scene's advertisement bridge object: the host's answers go to the
// subscribers of mCallBack. It fetches the remote policy and decides when
// an interstitial may show.
class CorvanAdsInstance final : public CorvanAds {
  RB_COMPONENT(CorvanAdsInstance)
 public:
  static inline bool alreadyCreate = false;

  using InvokeAdsCallback = HandlerList<void(int, const std::string&)>;
  InvokeAdsCallback mCallBack;

  AdData adData;
  bool busyAdCheck = false;  // the policy has come
  float checkTime = 0;       // seconds to the next policy request
  int64_t ngsTim = 0;        // when the last interstitial showed
  int32_t ngsCount = 3;      // requests left before the time rule is waived
  bool needBanner = true;

  CorvanAdsInstance() = default;
  // A copy starts without subscribers.
  CorvanAdsInstance(const CorvanAdsInstance& o)
      : CorvanAds(o),
        adData(o.adData),
        busyAdCheck(o.busyAdCheck),
        checkTime(o.checkTime),
        ngsTim(o.ngsTim),
        ngsCount(o.ngsCount),
        needBanner(o.needBanner) {}

  void Awake() override;
  void OnDestroy() override;
  // The policy poll: while a round is played and the device is online.
  void Update() override;
  // Forwards to the subscribers; dropped when there are none.
  void AdsCallback(int type, const std::string& msg) override;

  // Starts the rewarded video.
  void ShowAV();
  // True when an interstitial was shown: 40 s after the last one, and then
  // after 100 s or three requests (policy defaults); isForce skips the latter.
  bool ShowNGS(bool isForce);
  void ShowNGSImmediately();
  // An interstitial request when the policy allows them at all.
  void ShowBusyNGS();
  void ResetNgsCount();
  void SwitchBanner(bool isShow);

  // Reads a policy text: a JSON object whose keys are AdData's fields.
  // Missing keys and values of the wrong type keep their default; each
  // problem is logged. Text that is not a JSON object keeps all defaults.
  static AdData ReadPolicy(const std::string& text);

 private:
  void AskForPolicy();
};

}  // namespace com::corvan
