/*
 * Decides whether a click runs onClick, runs onLockedClick or is dropped.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiGroups.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Button::Press() {
  if (!IsInteractable()) {
    // One of the three conditions has failed; if the other two hold, interactable is the cause, so
    // hidden or group-locked buttons stay silent.
    if (!interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject()))
      onLockedClick.Invoke();
    return;
  }
  ++clicks_;
  onClick.Invoke();
}

void Button::Reflect(FieldVisitor& v) {
  Field(v, "interactable", interactable);
  Field(v, "clickOnPress", clickOnPress);
  Field(v, "onClick", onClick.persistentCalls);
  Field(v, "onLockedClick", onLockedClick.persistentCalls);
}

}  // namespace engine
