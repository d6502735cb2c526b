#include "game/services/CorvanNative.h"

#include "engine/platform/HostBridge.h"
#include "engine/scene/World.h"

namespace com::corvan {

std::string CorvanNative::invokeNative(int type, const std::string& msg) {
  engine::World* world = engine::World::Current();
  auto* host = world ? world->Service<engine::HostBridge>() : nullptr;
  return host ? host->Invoke("_invokeNative", type, msg) : std::string();
}

}  // namespace com::corvan
