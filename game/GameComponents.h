#pragma once
#include "engine/scene/ComponentRegistry.h"

// Makes every game component known to the scene loader, with the operations
// interface controls may call by name.
void RegisterGameComponents(engine::ComponentRegistry& registry);
