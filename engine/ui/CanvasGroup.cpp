/*
 * Passes the group's three settings, under their names, to a field visitor.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

void CanvasGroup::Reflect(FieldVisitor& v) {
  Field(v, "alpha", alpha);
  Field(v, "interactable", interactable);
  Field(v, "blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
