#pragma once
#include "game/services/CorvanAds.h"

namespace com::corvan {

// The scene's bridge object; its callbacks come with the host services.
class CorvanAdsInstance final : public CorvanAds {
  RB_COMPONENT(CorvanAdsInstance)
 public:
  static inline bool alreadyCreate = false;

  void Awake() override { alreadyCreate = true; }
};

}  // namespace com::corvan
