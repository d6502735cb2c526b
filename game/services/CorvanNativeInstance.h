#pragma once
#include <string>

#include "engine/tasks/Task.h"
#include "game/foundation/HandlerList.h"
#include "game/services/CorvanNative.h"

namespace com::corvan {

// The scene's device-services bridge object: the host's answers go to the
// subscribers of mCallBack; it also shares a screenshot of the game.
class CorvanNativeInstance final : public CorvanNative {
  RB_COMPONENT(CorvanNativeInstance)
 public:
  static inline bool alreadyCreate = false;

  using InvokeNativeCallback = HandlerList<void(int, const std::string&)>;
  InvokeNativeCallback mCallBack;

  CorvanNativeInstance() = default;
  // A copy starts without subscribers.
  CorvanNativeInstance(const CorvanNativeInstance& o) : CorvanNative(o) {}

  void Awake() override;
  void OnDestroy() override;
  // Forwards to the subscribers; dropped when there are none.
  void NativeCallback(int type, const std::string& msg) override;

  // Captures the screen to the writable folder's "share.png" and hands it
  // to the host's share sheet with the share text and link.
  engine::Task ShareSnapshot();
};

}  // namespace com::corvan
