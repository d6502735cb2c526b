#pragma once
#include <string>

namespace engine {

class Component;
class ComponentRegistry;
class Scene;

// Registers the interface components and their bindable operations.
void RegisterUiComponents(ComponentRegistry& registry);

// Checks the scene listeners of one component (buttons, input fields);
// true for components without any.
bool ValidateUiBindings(const Component& component, const ComponentRegistry& registry,
                        std::string* error);
// Checks every object of a scene; the error names the object path, the
// component and its event.
bool ValidateUiBindings(const Scene& scene, const ComponentRegistry& registry, std::string* error);

}  // namespace engine
