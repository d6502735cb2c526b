#pragma once
#include "engine/scene/Component.h"
#include "game/foundation/PackGroup.h"

// One interface set's controller. Only its registry is here so far; the
// menus, dialogs and counters that drive it come with the menu work.
class UiController final : public engine::Component {
  RB_COMPONENT(UiController)
 public:
  PackGroup UiPacks;

  void Reflect(engine::FieldVisitor& v) override { engine::Field(v, "UiPacks", UiPacks); }
};
