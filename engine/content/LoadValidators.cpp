/*
 * Runs the checks whose kind matches a component, in the order they were added, and keeps one set
 * of them per world.
 */
#include "engine/content/LoadValidators.h"

#include <memory>

#include "engine/scene/World.h"

namespace engine {

void LoadValidators::Run(Component& component, ValidationContext& ctx) const {
  for (const Entry& e : checks_)
    if (e.isKind(&component)) e.check(component, ctx);
}

LoadValidators& LoadValidators::Of(World& world) {
  if (auto* existing = world.Service<LoadValidators>()) return *existing;
  return *world.OwnService(std::make_unique<LoadValidators>());
}

}  // namespace engine
