/*
 * Finds interface objects in two steps, first the pack by name and then the entry by name or
 * index. A miss at either step gives null.
 */
#include "game/foundation/ObjectsPacksGrop.h"

// Does nothing when the name is taken, so names added here stay unique. Growing the vector can
// move the packs, which invalidates pointers from GetPack().
void ObjectsPacksGrop::AddPack(std::string_view Name) {
  if (!GetPack(Name)) objectsPacks.emplace_back(std::string(Name));
}

ObjectsPack* ObjectsPacksGrop::GetPack(std::string_view Name) {
  for (ObjectsPack& pack : objectsPacks)
    if (pack.Name == Name) return &pack;
  return nullptr;
}

engine::SceneObject* ObjectsPacksGrop::GetObjectByName(std::string_view PackName,
                                                       std::string_view ObjectName) {
  ObjectsPack* pack = GetPack(PackName);
  if (!pack) return nullptr;
  for (const ObjectPack& entry : pack->objectPack)
    if (entry.Name == ObjectName) return entry.Object;
  return nullptr;
}

engine::SceneObject* ObjectsPacksGrop::GetObjectByIndex(std::string_view PackName, int Index) {
  ObjectsPack* pack = GetPack(PackName);
  if (!pack || pack->objectPack.empty()) return nullptr;
  // In a pack of three, -1 gives entry 2, while -2 and 3 give null.
  if (Index == -1) return pack->objectPack.back().Object;
  // Out-of-range indices are a content error; answer none rather than crash.
  if (Index < 0) return nullptr;
  return pack->GetObjectByIndex(static_cast<size_t>(Index));
}
