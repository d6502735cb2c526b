#pragma once
#include <string>

#include "engine/platform/HostBridge.h"
#include "engine/scene/Component.h"

namespace com::corvan {

// The host application's advertisement bridge: commands go out through
// invokeAds, the host's answers come back as "type,message" texts.
class CorvanAds : public engine::Component {
  RB_ABSTRACT_COMPONENT(CorvanAds)
 public:
  // The family of its commands, and the object and method its callbacks reach.
  static constexpr const char* kFamily = engine::HostBridge::kAds;
  static constexpr const char* kCallbackObject = "CorvanAdsInstance";
  static constexpr const char* kCallbackMethod = "invokeAdsCallback";
  // Commands.
  static constexpr int CA_INIT = 100;
  static constexpr int CA_SHOW_BANNER = 101;
  static constexpr int CA_HIDE_BANNER = 102;
  static constexpr int CA_SET_BANNER_PEC = 103;
  static constexpr int CA_IS_NGS_CACHE = 104;
  static constexpr int CA_SHOW_NGS = 105;
  static constexpr int CA_IS_AV_CACHE = 106;
  static constexpr int CA_SHOW_AV = 107;
  static constexpr int CA_ADD_UM_EVENT = 109;
  static constexpr int CA_START_UM_LEVEL = 110;
  static constexpr int CA_FAIL_UM_LEVEL = 111;
  static constexpr int CA_END_UM_LEVEL = 112;
  static constexpr int CA_GET_UM_OLPARAMS = 113;
  static constexpr int CA_ADD_UM_CALEVENT = 114;
  static constexpr int CA_LEAVE_GAME = 115;
  static constexpr int CA_SHOW_NATIVE = 116;
  static constexpr int CA_HIDE_NATIVE = 117;
  static constexpr int CA_GET_FIREBASE_OLPARAMS = 200;
  // The remote parameter that holds the ad policy.
  static constexpr const char* kPolicyKey = "pelk_data";
  // Callback types.
  static constexpr int CA_IG_NGS = 0;
  static constexpr int CA_IG_RV = 1;
  // Metadata keys of the host integration.
  static constexpr const char* CA_META_UmengID = "CA_UmengID";
  static constexpr const char* CA_META_ApplovinID = "AppLovinSdkKey";
  static constexpr const char* CorvanExtra = "CorvanExtra";

  // Sends a command to the host; the answer text ("" on a desktop run).
  static std::string invokeAds(int type, const std::string& msg);

  // The host's message, split into its type code and the rest.
  virtual void AdsCallback(int type, const std::string& msg) = 0;
  void OnHostMessage(const std::string& method, const std::string& message) override;

 private:
  // "type,message"; a malformed text is logged and dropped.
  void invokeAdsCallback(const std::string& msg);
};

}  // namespace com::corvan
