#include "game/services/CorvanAds.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/World.h"

namespace com::corvan {

std::string CorvanAds::invokeAds(int type, const std::string& msg) {
  engine::World* world = engine::World::Current();
  auto* host = world ? world->Service<engine::HostBridge>() : nullptr;
  return host ? host->Invoke("_invokeAds", type, msg) : std::string();
}

void CorvanAds::OnHostMessage(const std::string& method, const std::string& message) {
  if (method == "invokeAdsCallback") invokeAdsCallback(message);
}

void CorvanAds::invokeAdsCallback(const std::string& msg) {
  const size_t comma = msg.find(',');
  int type = 0;
  const char* end = msg.data() + (comma == std::string::npos ? msg.size() : comma);
  auto [stop, error] = std::from_chars(msg.data(), end, type);
  if (comma == std::string::npos || error != std::errc() || stop != end) {
    engine::Log::Warning("Ad service message without a type dropped: " + msg);
    return;
  }
  AdsCallback(type, msg.substr(comma + 1));
}

}  // namespace com::corvan
