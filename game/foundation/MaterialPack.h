/*
 * Pairs a name with a material pointer and reflects both under their field names.
 */
#pragma once
#include <string>

#include "engine/core/Material.h"
#include "engine/scene/Reflect.h"

struct MaterialPack {
  std::string Name;
  const engine::Material* material = nullptr;

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "material", material);
  }
};
