#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "game/foundation/ObjectsPacksGrop.h"
#include "game/foundation/PackGroup.h"

class UiController;

// The interface set of one screen orientation.
class Vice_GameManager final : public engine::Component {
  RB_COMPONENT(Vice_GameManager)
 public:
  std::string Name;
  UiController* uiController = nullptr;
  PackGroup Items;
  ObjectsPacksGrop objectsPacksGroup;

  void Reflect(engine::FieldVisitor& v) override;

  // Show or hide the interface set.
  void On();
  void Off();
};
