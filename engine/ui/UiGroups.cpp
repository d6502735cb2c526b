/*
 * Climbs from an object through its parents, stopping at the first enabled CanvasGroup that
 * refuses interaction; a null object passes.
 */
#include "engine/ui/UiGroups.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool GroupsAllowInteraction(const SceneObject* object) {
  for (const SceneObject* o = object; o; o = o->parent()) {
    auto* group = o->GetComponent<CanvasGroup>();
    if (group && group->enabled() && !group->interactable) return false;
  }
  return true;
}

}  // namespace engine
