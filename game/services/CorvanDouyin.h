#pragma once
#include <string>

#include "engine/platform/HostBridge.h"
#include "engine/scene/Component.h"

namespace com::corvan {

// The host application's bridge for screen recording, sharing and the
// analytics events.
class CorvanDouyin : public engine::Component {
  RB_ABSTRACT_COMPONENT(CorvanDouyin)
 public:
  // The family of its commands, and the object and method its callbacks reach.
  static constexpr const char* kFamily = engine::HostBridge::kDouyin;
  static constexpr const char* kCallbackObject = "CorvanDouyinInstance";
  static constexpr const char* kCallbackMethod = "invokeDouyinCallback";
  // Commands.
  static constexpr int CD_INIT = 100;
  static constexpr int CD_RECORD_READY = 101;
  static constexpr int CD_RECORD_START = 102;
  static constexpr int CD_RECORD_PAUSE = 103;
  static constexpr int CD_RECORD_RESUME = 104;
  static constexpr int CD_RECORD_STOP = 105;
  static constexpr int CD_SHARE_READY = 106;
  static constexpr int CD_SHARE = 107;
  static constexpr int CD_PROMOTION_SHOW = 108;
  static constexpr int CD_PROMOTION_HIDE = 109;
  static constexpr int CD_UPLOAD_EVENT = 110;
  // Callback types.
  static constexpr int CD_IG_RECORD = 0;
  static constexpr int CD_IG_SHARE = 1;
  // Metadata key of the host integration.
  static constexpr const char* CD_ClientKey = "CD_ClientKey";

  // Sends a command to the host and logs its answer ("" on a desktop run).
  static std::string invokeDouyin(int type, const std::string& msg);

  // The host's message, split into its type code and the rest.
  virtual void DouyinCallback(int type, const std::string& msg) = 0;
  void OnHostMessage(const std::string& method, const std::string& message) override;

 private:
  // "type,message"; a malformed text is logged and dropped.
  void invokeDouyinCallback(const std::string& msg);
};

}  // namespace com::corvan
