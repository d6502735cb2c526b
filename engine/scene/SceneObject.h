/*
 * Holds one node of the scene tree: a transform, components and links to parent and children.
 * Transform and components are owned here, while the tree links are plain pointers to objects the
 * Scene owns. The component lookups all rest on As to test a type, and go through components in
 * the order of adding and through an object before its children. Lookups downward can leave out
 * inactive branches; the one upward ignores activity.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class World;

class SceneObject {
 public:
  SceneObject(Scene* scene, std::string name, bool isRect);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  uint32_t GetInstanceID() const { return id_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_.get(); }
  Scene* scene() const { return scene_; }
  World& world() const;

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // Room for this many children, for an object that gathers many (knives on
  // a ring) without its list growing while it does.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  // Keeps the world pose unless worldPositionStays is false.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const SceneObject* ancestor) const;  // true for itself too

  // Depth-first pre-order from this object, inactive objects included.
  SceneObject* Find(std::string_view name);

  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    // The unchecked cast holds because the other overload returns the very pointer made here.
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  // Appends without clearing `out`, so several calls can gather into one list.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    // What hangs below an inactive object is inactive too, so the whole branch is left out.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (auto* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  // Starts at this object itself, so a component here wins over one on an ancestor.
  template <class T>
  T* GetComponentInParent() {
    for (SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  bool isRect() const { return isRect_; }
  bool destroyed() const { return destroyed_; }

 private:
  friend class Scene;
  friend class World;
  // The component as a T, or null. A final kind is only ever itself, so one
  // type comparison does instead of a walk up the class hierarchy.
  template <class T>
  static T* As(Component* c) {
    // typeid gives the dynamic type, so a final T has to match exactly. `c` is dereferenced and
    // must not be null.
    if constexpr (std::is_final_v<T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else if constexpr (std::is_same_v<T, Collider2D>)
      return c->AsCollider2D();
    else
      return dynamic_cast<T*>(c);
  }

  void RefreshActivity(bool parentActive);
  void DetachFromParent();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  uint32_t id_ = 0;
  bool activeSelf_ = true;
  // The parent's value (true for a root) combined with activeSelf_ and not destroyed_, as last
  // worked out by RefreshActivity. It starts false so that the first refresh of an active object
  // counts as a change and reaches its components.
  bool activeInHierarchy_ = false;
  bool isRect_;
  bool destroyed_ = false;
  std::unique_ptr<Transform> transform_;
  SceneObject* parent_ = nullptr;
  // Not owned. The order is the sibling order, and so the order of searches.
  std::vector<SceneObject*> children_;
  // Held by pointer so that a component keeps its address when the list grows during a callback.
  std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because it needs the whole SceneObject. Gives null while the component has no
// object.
template <class T>
T* Component::GetComponent() const {
  return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace engine
