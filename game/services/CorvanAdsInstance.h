#pragma once
#include <cstdint>

#include "game/services/AdData.h"
#include "game/services/CorvanAds.h"

namespace com::corvan {

// The scene's bridge object; its callbacks come with the host services.
class CorvanAdsInstance final : public CorvanAds {
  RB_COMPONENT(CorvanAdsInstance)
 public:
  static inline bool alreadyCreate = false;

  void Awake() override;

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
