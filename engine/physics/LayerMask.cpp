/*
 * Translates between layer names and numbers through the settings of the current world's scene;
 * with no current world, a lookup gives its unknown result.
 */
#include "engine/physics/LayerMask.h"

#include "engine/scene/World.h"

namespace engine {

namespace {
const LayerSettings* CurrentLayers() {
  World* world = World::Current();
  return world ? &world->scene().settings.layers : nullptr;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  const LayerSettings* layers = CurrentLayers();
  return layers ? layers->NameToLayer(name) : -1;
}

std::string LayerMask::LayerToName(int layer) {
  const LayerSettings* layers = CurrentLayers();
  if (!layers || layer < 0 || size_t(layer) >= layers->names.size()) return "";
  return layers->names[size_t(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    // Layers 0 and 3 give 1 + 8 = 9; a number outside 0 to 31 has no bit.
    if (layer >= 0 && layer < 32) mask |= 1u << layer;
  }
  return int32_t(mask);
}

}  // namespace engine
