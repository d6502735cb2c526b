/*
 * Declares the call that adds the physics components to a registry.
 */
#pragma once
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
