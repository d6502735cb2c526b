#include "game/services/CorvanAds.h"

#include "engine/platform/HostBridge.h"
#include "engine/scene/World.h"

namespace com::corvan {

std::string CorvanAds::invokeAds(int type, const std::string& msg) {
  engine::World* world = engine::World::Current();
  auto* host = world ? world->Service<engine::HostBridge>() : nullptr;
  return host ? host->Invoke("_invokeAds", type, msg) : std::string();
}

}  // namespace com::corvan
