/*
 * Keeps a scene's object tree and carries out creation, copying and destruction in it. objects_
 * owns the objects, while roots_ and the parent and child links are plain pointers that must be
 * undone before an object is freed. While holds_ is above 0, loading or copying is under way and
 * the refresh of component activity waits for the last hold to end. Destroy only queues an object;
 * FlushDestroyed later takes it out with its whole subtree, and DestroyAll clears everything at
 * once.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

// The index in names is the layer number; of duplicate names the first wins, and an unknown name
// gives -1.
int LayerSettings::NameToLayer(std::string_view name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return int(i);
  return -1;
}

// Both layers' rows must allow the pair, so one cleared bit is enough to part them: with bit 2
// clear in collides[1], Meet(1, 2) and Meet(2, 1) are both false. A layer without a row, or a
// column outside 0 to 31, counts as allowed.
bool LayerSettings::Meet(int a, int b) const {
  auto meets = [this](int row, int column) {
    if (row < 0 || size_t(row) >= collides.size()) return true;
    return column < 0 || column >= 32 || (collides[size_t(row)] >> column & 1u) != 0;
  };
  return meets(a, b) && meets(b, a);
}

Scene::Scene(World* world, std::string name) : world_(world), name_(std::move(name)) {}

Scene::~Scene() = default;

// The new object is owned but not yet linked; the caller must give it a parent or add it to the
// roots. Ids count up from the last one and are not reused here.
SceneObject* Scene::NewObject(std::string name, bool isRect) {
  auto object = std::make_unique<SceneObject>(this, std::move(name), isRect);
  object->id_ = ++nextId_;
  SceneObject* raw = object.get();
  objects_.push_back(std::move(object));
  return raw;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent, bool isRect) {
  SceneObject* o = NewObject(std::move(name), isRect);
  o->parent_ = parent;
  if (parent)
    parent->children_.push_back(o);
  else
    AddRoot(o);
  // A root has no parent to switch it off, so it counts as having an active one.
  o->RefreshActivity(parent ? parent->activeInHierarchy() : true);
  return o;
}

void Scene::AddRoot(SceneObject* o) {
  roots_.push_back(o);
}

void Scene::RemoveRoot(SceneObject* o) {
  std::erase(roots_, o);
}

SceneObject* Scene::Find(std::string_view name) const {
  for (SceneObject* root : roots_)
    if (SceneObject* found = root->Find(name)) return found;
  return nullptr;
}

// Holds nest: with two open, the first call only lowers the count to 1 and the second refreshes
// the scene. A call with no hold open is ignored.
void Scene::EndLoading() {
  if (holds_ == 0) return;
  if (--holds_ > 0) return;
  // Indexing and rereading size() keep the walk valid if a refresh adds a root.
  for (size_t i = 0; i < roots_.size(); ++i) world_->RefreshSubtree(roots_[i]);
}

namespace {
// Points references into the original subtree at their copies.
class RemapVisitor final : public FieldVisitor {
 public:
  explicit RemapVisitor(const std::unordered_map<const void*, void*>& map) : map_(map) {}

  void Visit(const char*, bool&) override {}
  void Visit(const char*, int32_t&) override {}
  void Visit(const char*, int64_t&) override {}
  void Visit(const char*, float&) override {}
  void Visit(const char*, double&) override {}
  void Visit(const char*, std::string&) override {}
  void Visit(const char*, Vec2&) override {}
  void Visit(const char*, Vec3&) override {}
  void Visit(const char*, Color&) override {}
  void Visit(const char*, Gradient&) override {}
  void Visit(const char*, Curve&) override {}
  void VisitObject(const char*, SceneObject*& ref) override { Remap(ref); }
  void VisitComponent(const char*, Component*& ref, const char*, ComponentKindCheck) override {
    Remap(ref);
  }
  void VisitTransform(const char*, Transform*& ref) override { Remap(ref); }
  void VisitAsset(const char*, const Sprite*&) override {}
  void VisitAsset(const char*, const AudioClip*&) override {}
  void VisitAsset(const char*, const Material*&) override {}
  void VisitAsset(const char*, const Font*&) override {}
  void BeginRecord(const char*) override {}
  void EndRecord() override {}
  // Field resizes a list to the returned size, so the current size must come back for its elements
  // to survive and be visited.
  size_t BeginList(const char*, size_t currentSize) override { return currentSize; }
  void EndList() override {}

 private:
  template <class T>
  void Remap(T*& ref) {
    // Only targets inside the copied subtree are in the map; a reference to something outside
    // keeps pointing at the same object as the original's.
    auto it = map_.find(ref);
    if (it != map_.end()) ref = static_cast<T*>(it->second);
  }
  const std::unordered_map<const void*, void*>& map_;
};
}  // namespace

// Copies depth first and records each object, transform and component under its original's
// address. References still point at the originals afterwards, and the topmost copy is left for
// the caller to link.
SceneObject* Scene::CopySubtree(SceneObject* original,
                                std::unordered_map<const void*, void*>& remap) {
  SceneObject* copy = NewObject(original->name(), original->isRect());
  copy->tag_ = original->tag_;
  copy->layer_ = original->layer_;
  copy->activeSelf_ = original->activeSelf_;
  copy->transform()->CopyFrom(*original->transform());
  remap[original] = copy;
  remap[original->transform()] = copy->transform();
  for (auto& component : original->components()) {
    std::unique_ptr<Component> clone = component->Clone();
    // Recorded before the move below empties clone.
    remap[component.get()] = clone.get();
    copy->AddComponent(std::move(clone));
  }
  for (SceneObject* child : original->children()) {
    SceneObject* childCopy = CopySubtree(child, remap);
    childCopy->parent_ = copy;
    copy->children_.push_back(childCopy);
    childCopy->transform()->WorldChanged();
  }
  return copy;
}

SceneObject* Scene::Instantiate(SceneObject* original, SceneObject* parent,
                                bool worldPositionStays) {
  if (!original) return nullptr;
  // Lifecycle calls wait until every reference points at the copy.
  BeginLoading();
  std::unordered_map<const void*, void*> remap;
  SceneObject* copy = CopySubtree(original, remap);
  // Remapping starts only once the whole map exists, since a component may refer to an object
  // copied after it.
  RemapVisitor visitor(remap);
  std::vector<SceneObject*> pending{copy};
  while (!pending.empty()) {
    SceneObject* o = pending.back();
    pending.pop_back();
    for (auto& c : o->components()) c->Reflect(visitor);
    pending.insert(pending.end(), o->children().begin(), o->children().end());
  }
  copy->parent_ = parent;
  if (parent)
    parent->children_.push_back(copy);
  else
    AddRoot(copy);
  copy->transform()->WorldChanged();
  // The copied transform values are relative to the original's parent. They are kept as they are
  // under a given parent, unless the world pose is to stay; a copy without a parent takes over the
  // original's world pose.
  if (!parent || worldPositionStays) {
    copy->transform()->SetPosition(original->transform()->position());
    copy->transform()->SetRotation(original->transform()->rotation());
  }
  copy->activeInHierarchy_ = false;
  copy->RefreshActivity(parent ? parent->activeInHierarchy() : true);
  --holds_;
  // Under an outer hold the copy is left to the closing EndLoading, which refreshes from the
  // roots.
  if (holds_ == 0) world_->RefreshSubtree(copy);
  return copy;
}

void Scene::Destroy(SceneObject* object) {
  // Queuing the same object twice is harmless, as FlushDestroyed skips entries already gone.
  if (object && !object->destroyed_) pendingDestroy_.push_back(object);
}

void Scene::DestroyNow(SceneObject* object) {
  std::vector<SceneObject*> subtree{object};
  // The list grows while it is walked, so parents precede children: A with children B and C, and D
  // under B, gives A, B, C, D.
  for (size_t i = 0; i < subtree.size(); ++i)
    subtree.insert(subtree.end(), subtree[i]->children_.begin(), subtree[i]->children_.end());
  // The whole subtree is marked before the world is told of any component, so code run by those
  // calls already sees every part of it as destroyed.
  for (SceneObject* o : subtree) o->destroyed_ = true;
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) {
      c->destroyed_ = true;
      world_->UpdateLive(c.get());
    }
  }
  for (SceneObject* o : subtree)
    for (auto& c : o->components_) world_->ComponentDestroyed(c.get());
  // Unlinked while the memory is still valid; the erase below frees the subtree.
  object->DetachFromParent();
  std::unordered_set<const SceneObject*> doomed(subtree.begin(), subtree.end());
  std::erase_if(objects_,
                [&](const std::unique_ptr<SceneObject>& o) { return doomed.count(o.get()); });
}

void Scene::FlushDestroyed() {
  // Objects queued while a batch is being destroyed land in the emptied pendingDestroy_ and get
  // another pass.
  while (!pendingDestroy_.empty()) {
    std::vector<SceneObject*> batch;
    batch.swap(pendingDestroy_);
    // An entry may already be gone with an ancestor destroyed before it.
    std::unordered_set<const SceneObject*> alive;
    for (auto& owned : objects_) alive.insert(owned.get());
    for (SceneObject* o : batch) {
      // The address is looked up first, because o may already be freed and must not be read.
      if (!alive.count(o) || o->destroyed_) continue;
      std::vector<SceneObject*> subtree{o};
      for (size_t i = 0; i < subtree.size(); ++i) {
        // Dropped from alive before being freed: for a batch of A, its child B and A again, the
        // first entry removes both and the other two are skipped.
        alive.erase(subtree[i]);
        subtree.insert(subtree.end(), subtree[i]->children_.begin(), subtree[i]->children_.end());
      }
      DestroyNow(o);
    }
  }
}

void Scene::DestroyAll() {
  std::vector<SceneObject*> all;
  for (SceneObject* root : roots_) {
    // Marks where this root's part begins, so earlier subtrees are not expanded again: if the
    // first root fills 0 to 2, the next starts at 3.
    size_t first = all.size();
    all.push_back(root);
    for (size_t i = first; i < all.size(); ++i)
      all.insert(all.end(), all[i]->children_.begin(), all[i]->children_.end());
  }
  for (SceneObject* o : all) o->destroyed_ = true;
  for (SceneObject* o : all)
    for (auto& c : o->components_) {
      c->destroyed_ = true;
      world_->UpdateLive(c.get());
    }
  for (SceneObject* o : all)
    for (auto& c : o->components_) world_->ComponentDestroyed(c.get());
  // The plain pointers go first, then the objects they point at.
  roots_.clear();
  pendingDestroy_.clear();
  objects_.clear();
}

}  // namespace engine
