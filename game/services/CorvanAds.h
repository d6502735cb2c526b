#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace com::corvan {

// The host application's advertisement bridge: commands go out through
// invokeAds, the host's answers come back as "type,message" texts.
class CorvanAds : public engine::Component {
  RB_ABSTRACT_COMPONENT(CorvanAds)
 public:
  // --- commands used by the menu and round entries ---
  static constexpr int CA_SHOW_BANNER = 101;
  static constexpr int CA_HIDE_BANNER = 102;
  static constexpr int CA_SHOW_NGS = 105;
  static constexpr int CA_IS_AV_CACHE = 106;
  static constexpr int CA_SHOW_AV = 107;
  static constexpr int CA_ADD_UM_EVENT = 109;

  // Sends a command to the host; the answer text ("" on a desktop run).
  static std::string invokeAds(int type, const std::string& msg);
  // --- end of commands used by the menu and round entries ---
  static constexpr int CA_IG_NGS = 0;
  static constexpr int CA_IG_RV = 1;

  // The host's message, split into its type code and the rest.
  virtual void AdsCallback(int type, const std::string& msg) = 0;
  void OnHostMessage(const std::string& method, const std::string& message) override;

 private:
  // "type,message", split at the first comma; a text without a numeric type is dropped.
  void invokeAdsCallback(const std::string& msg);
};

}  // namespace com::corvan
