#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace com::corvan {

// The host application's bridge for this service family; its commands come
// with the host services.
class CorvanAds : public engine::Component {
  RB_ABSTRACT_COMPONENT(CorvanAds)
 public:
  // --- commands used by the menu and round entries ---
  static constexpr int CA_SHOW_BANNER = 101;
  static constexpr int CA_HIDE_BANNER = 102;
  static constexpr int CA_SHOW_NGS = 105;
  static constexpr int CA_IS_AV_CACHE = 106;
  static constexpr int CA_ADD_UM_EVENT = 109;

  // Sends a command to the host; the answer text ("" on a desktop run).
  static std::string invokeAds(int type, const std::string& msg);
  // --- end of commands used by the menu and round entries ---
};

}  // namespace com::corvan
