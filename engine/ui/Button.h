#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A pressable element: the event system clicks it when a press that began
// on it is released over it, or, for a control of play (clickOnPress), the
// moment the press lands on it. A click on a button switched off
// (interactable false) runs onLockedClick instead, so the game can say why
// nothing happens.
class Button final : public Component {
  RB_COMPONENT(Button)
 public:
  bool interactable = true;
  bool clickOnPress = false;
  UiEvent<> onClick;
  UiEvent<> onLockedClick;

  // Interactable itself, enabled, and under no group that locks it.
  bool IsInteractable() const;
  // A click: the listeners run when the button can be pressed; a switched-off
  // button that is shown and unlocked by its groups runs onLockedClick.
  void Press();
  // Clicks that ran the listeners since the button was made (not stored).
  uint32_t clickCount() const { return clicks_; }
  void Reflect(FieldVisitor& v) override;

 private:
  uint32_t clicks_ = 0;
};

}  // namespace engine
