#pragma once

namespace engine {

class ComponentRegistry;

// Makes the camera and the renderers known to scene files by kind name.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
