#include "engine/platform/HostCallbackSystem.h"

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "engine/platform/HostLog.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void HostCallbackSystem::BeginFrame(World& world) {
  host_.BeginFrame(world.time().frameCount, world.time().unscaledDeltaTime);
  for (const HostBridge::Callback& callback : host_.TakePending()) {
    if (HostLog* log = host_.log())
      log->Delivered(host_.frame(), callback.target, callback.method, callback.message);
    if (watcher_) watcher_(callback);
    Deliver(world, callback);
  }
}

void HostCallbackSystem::Deliver(World& world, const HostBridge::Callback& callback) {
  SceneObject* target = world.scene().Find(callback.target);
  if (!target) {
    // The names come from outside: a log line shows only their start.
    Log::Warning("Host message " + TextExcerpt(callback.method) + " for unknown object " +
                 TextExcerpt(callback.target) + " dropped");
    return;
  }
  // By index: a handler may add components to its own object.
  const auto& components = target->components();
  for (size_t i = 0; i < components.size(); ++i)
    components[i]->OnHostMessage(callback.method, callback.message);
}

}  // namespace engine
