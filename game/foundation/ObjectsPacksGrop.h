#pragma once
#include <string_view>
#include <vector>

#include "game/foundation/ObjectsPack.h"

// Named groups of interface objects; packs are created on demand by AddPack.
struct ObjectsPacksGrop {
  std::vector<ObjectsPack> objectsPacks;

  void Reflect(engine::FieldVisitor& v) { engine::Field(v, "objectsPacks", objectsPacks); }

  void AddPack(std::string_view Name);
  ObjectsPack* GetPack(std::string_view Name);
  engine::SceneObject* GetObjectByName(std::string_view PackName, std::string_view ObjectName);
  // Index −1 means the last entry; any other index must lie inside the pack.
  engine::SceneObject* GetObjectByIndex(std::string_view PackName, int Index);

  template <class T>
  T* GetObjectByName(std::string_view PackName, std::string_view ObjectName) {
    return ComponentOf<T>(GetObjectByName(PackName, ObjectName));
  }
  template <class T>
  T* GetObjectByIndex(std::string_view PackName, int Index) {
    return ComponentOf<T>(GetObjectByIndex(PackName, Index));
  }
};
