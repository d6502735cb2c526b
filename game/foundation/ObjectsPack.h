#pragma once
#include <string>
#include <vector>

#include "game/foundation/ComponentOf.h"
#include "game/foundation/ObjectPack.h"

// An ordered, named group of interface objects (the buttons of a list).
struct ObjectsPack {
  std::string Name;
  std::vector<ObjectPack> objectPack;

  ObjectsPack() = default;
  explicit ObjectsPack(std::string name) : Name(std::move(name)) {}

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "objectPack", objectPack);
  }

  // None when Index is past the end.
  engine::SceneObject* GetObjectByIndex(size_t Index) const {
    return Index < objectPack.size() ? objectPack[Index].Object : nullptr;
  }
  template <class T>
  T* GetObjectByIndex(size_t Index) const {
    return ComponentOf<T>(GetObjectByIndex(Index));
  }
};
