/*
 * Keeps an object's place in the tree and turns changes there into component lifecycle calls. A
 * top-level object sits in its scene's root list and a child in its parent's list. Moving or
 * toggling an object ends in RefreshActivity, which walks down as far as activity really changes
 * and hands the components to the World. Moving also changes what the world pose is worked out
 * from, so SetParent reads it before unlinking.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

SceneObject::SceneObject(Scene* scene, std::string name, bool isRect)
    : scene_(scene), name_(std::move(name)), isRect_(isRect) {
  if (isRect)
    transform_ = std::make_unique<RectTransform>(this);
  else
    transform_ = std::make_unique<Transform>(this);
}

SceneObject::~SceneObject() = default;

World& SceneObject::world() const {
  return scene_->world();
}

void SceneObject::SetLayer(int layer) {
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivity(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshActivity(bool parentActive) {
  bool active = parentActive && activeSelf_ && !destroyed_;
  // Everything below depends only on this result, so an unchanged one ends the walk.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  World& w = world();
  // Index loops: a callback may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) w.UpdateLive(components_[i].get());
  // The member is passed, not the local `active`, because a callback above may have toggled this
  // object again.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivity(activeInHierarchy_);
}

void SceneObject::DetachFromParent() {
  if (parent_) {
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    transform_->WorldChanged();
  } else {
    scene_->RemoveRoot(this);
  }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  // A null parent counts as no change only if the object is already a root; one in neither list
  // goes on and gets linked.
  if (parent == parent_ &&
      (parent || std::count(scene_->roots_.begin(), scene_->roots_.end(), this)))
    return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant");
    return;
  }
  Vec3 worldPosition = transform_->position();
  Quat worldRotation = transform_->rotation();
  Vec3 worldScale = transform_->lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent)
    parent->children_.push_back(this);
  else
    scene_->AddRoot(this);
  transform_->WorldChanged();
  if (worldPositionStays) {
    transform_->SetPosition(worldPosition);
    transform_->SetRotation(worldRotation);
    // World scale 2 under a parent of 4 becomes local scale 0.5. If the parent has a 0 on any
    // axis, the world scale is used undivided.
    Vec3 parentScale = parent ? parent->transform()->lossyScale() : Vec3(1);
    transform_->SetLocalScale(
        glm::all(glm::notEqual(parentScale, Vec3(0))) ? worldScale / parentScale : worldScale);
  }
  RefreshActivity(parent ? parent->activeInHierarchy_ : true);
}

int SceneObject::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : int(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the erase, so the index counts positions without this object: in A, B, C, moving
  // A to 1 gives B, A, C.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
  SetSiblingIndex(std::numeric_limits<int>::max());
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

SceneObject* SceneObject::Find(std::string_view name) {
  if (name_ == name) return this;
  for (SceneObject* child : children_)
    if (SceneObject* found = child->Find(name)) return found;
  return nullptr;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Set before ComponentAdded, which reads the owner and may call Awake and OnEnable before this
  // returns.
  c->object_ = this;
  components_.push_back(std::move(component));
  world().ComponentAdded(c);
  return c;
}

}  // namespace engine
