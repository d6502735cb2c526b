/*
 * Pairs a name with a sprite it does not own and shows both to field visitors.
 */
#pragma once
#include <string>

#include "engine/core/Sprite.h"
#include "engine/scene/Reflect.h"

struct SpritePack {
  std::string Name;
  const engine::Sprite* Sprite = nullptr;

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "Sprite", Sprite);
  }
};
