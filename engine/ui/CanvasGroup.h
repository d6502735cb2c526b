#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Fades and locks a whole subtree of the interface: its alpha multiplies the
// colours below it; interactable and blocksRaycasts hold for every descendant.
class CanvasGroup final : public Component {
  RB_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
