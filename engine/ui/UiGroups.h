#pragma once

namespace engine {

class SceneObject;

// False when an enabled CanvasGroup on the object or above it is not interactable.
bool GroupsAllowInteraction(const SceneObject* object);

}  // namespace engine
