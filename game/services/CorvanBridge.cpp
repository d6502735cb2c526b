/*
 * Carries commands out to the host and turns its callback texts into typed calls for the bridge
 * families. Send looks up the current world's host service on each call, and Receive parses a text
 * before the family's own handler sees it.
 */
#include "game/services/CorvanBridge.h"

#include "engine/core/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Facades.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace com::corvan {

std::string CorvanBridge::Send(const char* method, int type, const std::string& msg) {
  if (engine::Application::IsEditor()) return "";
  engine::World* world = engine::World::Current();
  auto* host = world ? world->Service<engine::HostBridge>() : nullptr;
  // Without a world or a host service the answer is empty, just as in the editor, so callers must
  // read "" as no answer.
  return host ? host->Invoke(method, type, msg) : std::string();
}

void CorvanBridge::DestroyObjectOf(engine::Component& copy) {
  engine::Debug::Log("A second " + std::string(copy.TypeName()) + " removes itself");
  if (engine::Scene* scene = copy.gameObject()->scene()) scene->Destroy(copy.gameObject());
}

void CorvanBridge::Receive(const char* family, std::string_view text, std::span<const int> types,
                           const std::function<void(int, const std::string&)>& deliver) {
  std::string why;
  std::optional<HostCallbackText::Parsed> parsed = HostCallbackText::Parse(text, types, &why);
  if (!parsed) {
    engine::Log::Warning(std::string(family) + " service message dropped (" + why +
                         "): " + HostCallbackText::Excerpt(text));
    return;
  }
  // Runs before Receive returns, so deliver may capture the caller by reference or pointer.
  deliver(parsed->type, parsed->message);
}

}  // namespace com::corvan
