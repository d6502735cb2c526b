#pragma once
#include "game/services/CorvanDouyin.h"

namespace com::corvan {

// The scene's bridge object; its callbacks come with the host services.
class CorvanDouyinInstance final : public CorvanDouyin {
  RB_COMPONENT(CorvanDouyinInstance)
 public:
  static inline bool alreadyCreate = false;

  void Awake() override { alreadyCreate = true; }
};

}  // namespace com::corvan
