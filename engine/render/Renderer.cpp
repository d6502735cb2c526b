/*
 * Enters and leaves the registry on enable and disable; an override of OnEnable must call this one
 * to be drawn.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void Renderer::Reflect(FieldVisitor& v) {
  Field(v, "sortingLayerName", sortingLayerName);
  Field(v, "sortingOrder", sortingOrder);
}

void Renderer::OnEnable() {
  RenderRegistry::Of(world()).Add(this);
}

void Renderer::OnDisable() {
  RenderRegistry::Of(world()).Remove(this);
}

}  // namespace engine
