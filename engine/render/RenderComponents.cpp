/*
 * Registers this folder's component types with the registry it is given.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<Camera>();
  registry.Register<Renderer>();
  registry.Register<SpriteRenderer>();
  registry.Register<LineRenderer>();
  registry.Register<TrailRenderer>();
  // The only type here with methods bound by name. The three bound ones take no arguments, unlike
  // Emit, which needs a count.
  registry.Register<ParticleSystem>()
      .Bind("Play", &ParticleSystem::Play)
      .Bind("Stop", &ParticleSystem::Stop)
      .Bind("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
