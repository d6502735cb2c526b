#pragma once
#include <string>

#include "engine/ui/UiEvent.h"

namespace engine {

class Component;
class ComponentRegistry;
class Scene;

// Registers the interface components and their bindable operations.
void RegisterUiComponents(ComponentRegistry& registry);

// Checks the scene listeners of one component (buttons, input fields),
// reporting fields such as "onClick[0].method"; true for components
// without listeners. The runtime installs it as a scene-load validator.
bool CheckUiBindings(const Component& component, const ComponentRegistry& registry,
                     const BindingErrorSink& report);
// Checks every object of a scene; the first error reads
// "<object path>: <Type>.<field>: <message>".
bool ValidateUiBindings(const Scene& scene, const ComponentRegistry& registry, std::string* error);

}  // namespace engine
