#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class World;

// Physics layers by name and which pairs of layers meet.
struct LayerSettings {
  std::vector<std::string> names{"Default"};
  // collides[i] bit j: layer i meets layer j. Missing rows meet everything.
  std::vector<uint32_t> collides;

  int NameToLayer(std::string_view name) const;  // -1 when unknown
  bool Meet(int a, int b) const;
};

struct SceneSettings {
  float fixedStep = 0.02f;
  int targetFrameRate = 60;
  LayerSettings layers;
};

// The objects of one loaded scene. Objects are owned here; destruction is
// deferred to the end of the frame.
class Scene {
 public:
  Scene(World* world, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  World& world() const { return *world_; }
  SceneSettings settings;

  // A new active object at the top level (or under parent).
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, bool isRect = false);
  // Deep copy of original and its subtree with all components. References
  // into the original's subtree are remapped to the copy; others stay.
  SceneObject* Instantiate(SceneObject* original, SceneObject* parent = nullptr,
                           bool worldPositionStays = false);
  void Destroy(SceneObject* object);  // at the end of the frame
  void FlushDestroyed();

  const std::vector<SceneObject*>& roots() const { return roots_; }
  // Depth-first pre-order over all roots, inactive objects included.
  SceneObject* Find(std::string_view name) const;
  size_t objectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  // While loading, lifecycle calls wait until EndLoading (calls nest).
  void BeginLoading() { ++holds_; }
  void EndLoading();
  bool loading() const { return holds_ > 0; }

 private:
  friend class SceneObject;
  friend class World;
  void AddRoot(SceneObject* o);
  void RemoveRoot(SceneObject* o);
  SceneObject* NewObject(std::string name, bool isRect);
  SceneObject* CopySubtree(SceneObject* original, std::unordered_map<const void*, void*>& remap);
  void DestroyNow(SceneObject* object);
  void DestroyAll();  // scene unload: everything at once

  World* world_;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> pendingDestroy_;
  int holds_ = 0;
  uint32_t nextId_ = 0;
};

}  // namespace engine
