/*
 * Pairs a name with a scene object as one entry of an ObjectsPack, where its position matters as
 * well.
 */
#pragma once
#include <string>

#include "engine/scene/Reflect.h"

struct ObjectPack {
  std::string Name;
  engine::SceneObject* Object = nullptr;

  ObjectPack() = default;
  ObjectPack(std::string name, engine::SceneObject* object)
      : Name(std::move(name)), Object(object) {}

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "Object", Object);
  }
};
