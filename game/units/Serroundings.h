#pragma once
#include <string>

#include "engine/scene/Component.h"

// A trigger zone naming the events raised when a fighter enters or leaves it.
class Serroundings final : public engine::Component {
  RB_COMPONENT(Serroundings)
 public:
  std::string inType;
  std::string outType;

  void Reflect(engine::FieldVisitor& v) override {
    engine::Field(v, "inType", inType);
    engine::Field(v, "outType", outType);
  }
};
