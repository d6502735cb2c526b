#include "engine/ui/Button.h"

#include "engine/ui/UiGroups.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::Reflect(FieldVisitor& v) {
  Field(v, "interactable", interactable);
  Field(v, "onClick", onClick.persistentCalls);
}

}  // namespace engine
