#pragma once
#include "game/services/CorvanNative.h"

namespace com::corvan {

// The scene's bridge object; its callbacks come with the host services.
class CorvanNativeInstance final : public CorvanNative {
  RB_COMPONENT(CorvanNativeInstance)
 public:
  static inline bool alreadyCreate = false;

  void Awake() override { alreadyCreate = true; }
};

}  // namespace com::corvan
