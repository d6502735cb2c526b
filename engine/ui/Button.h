#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A pressable element: the event system clicks it when a press that began
// on it is released over it.
class Button final : public Component {
  RB_COMPONENT(Button)
 public:
  bool interactable = true;
  UiEvent<> onClick;

  // Interactable itself, enabled, and under no group that locks it.
  bool IsInteractable() const;
  // A click: the listeners run when the button can be pressed.
  void Press();
  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
