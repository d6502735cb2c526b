#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Turns its object about z at a steady rate: the demo scene's moving parts
// (a trail needs something to follow).
class Spinner final : public Component {
  RB_COMPONENT(Spinner)
 public:
  float degreesPerSecond = 90;

  void Update() override;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
