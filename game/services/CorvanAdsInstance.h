#pragma once
#include <cstdint>
#include <string>

#include "game/foundation/HandlerList.h"
#include "game/services/AdData.h"
#include "game/services/CorvanAds.h"

namespace com::corvan {

// The scene's advertisement bridge object: the host's answers go to the
// subscribers of mCallBack.
class CorvanAdsInstance final : public CorvanAds {
  RB_COMPONENT(CorvanAdsInstance)
 public:
  static inline bool alreadyCreate = false;

  using InvokeAdsCallback = HandlerList<void(int, const std::string&)>;
  InvokeAdsCallback mCallBack;

  CorvanAdsInstance() = default;
  // A copy starts without subscribers.
  CorvanAdsInstance(const CorvanAdsInstance& o)
      : CorvanAds(o),
        adData(o.adData),
        ngsTim(o.ngsTim),
        ngsCount(o.ngsCount),
        needBanner(o.needBanner) {}

  void Awake() override;
  // Forwards to the subscribers; dropped when there are none.
  void AdsCallback(int type, const std::string& msg) override;
  // Starts the rewarded video.
  void ShowAV();

  // --- interstitials and banner ---
  AdData adData;
  int64_t ngsTim = 0;
  int32_t ngsCount = 3;
  bool needBanner = true;

  // True when an interstitial was shown: 40 s after the last one, and then
  // after 100 s or three requests (policy defaults); isForce skips the latter.
  bool ShowNGS(bool isForce);
  void ResetNgsCount();
  void SwitchBanner(bool isShow);
  // --- end of interstitials and banner ---
};

}  // namespace com::corvan
