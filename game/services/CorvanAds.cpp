/*
 * Passes advertisement commands to the host through CorvanBridge and leads the host's callback
 * texts back, by way of the bridge's Receive, to the subclass's AdsCallback.
 */
#include "game/services/CorvanAds.h"

#include "game/services/CorvanBridge.h"

namespace com::corvan {
namespace {

constexpr int kTypes[] = {CorvanAds::CA_IG_NGS, CorvanAds::CA_IG_RV};

}  // namespace

std::string CorvanAds::invokeAds(int type, const std::string& msg) {
  return CorvanBridge::Send(kFamily, type, msg);
}

void CorvanAds::OnHostMessage(const std::string& method, const std::string& message) {
  // Messages for other method names are ignored here without a log line.
  if (method == kCallbackMethod) invokeAdsCallback(message);
}

void CorvanAds::invokeAdsCallback(const std::string& msg) {
  CorvanBridge::Receive("Ad", msg, kTypes,
                        [this](int type, const std::string& rest) { AdsCallback(type, rest); });
}

}  // namespace com::corvan
