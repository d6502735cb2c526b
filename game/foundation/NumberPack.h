#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Reflect.h"

// A named tuning number. Callers change it in place through the reference
// the registry hands out; the change lasts until the scene is reloaded.
struct NumberPack {
  std::string Name;
  int32_t intNumber = 0;
  float floatNumber = 0;

  NumberPack() = default;
  NumberPack(std::string name, int32_t intValue, float floatValue)
      : Name(std::move(name)), intNumber(intValue), floatNumber(floatValue) {}

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "intNumber", intNumber);
    engine::Field(v, "floatNumber", floatNumber);
  }
};
