/*
 * Finds or creates the one registry of a World and edits its lists. They hold plain pointers
 * without owning them, so each entry has to be removed before its object dies.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <memory>

#include "engine/scene/World.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  // A second entry would make a renderer advance and draw twice per frame.
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

RenderRegistry& RenderRegistry::Of(World& world) {
  if (auto* existing = world.Service<RenderRegistry>()) return *existing;
  return *world.OwnService(std::make_unique<RenderRegistry>());
}

void RenderRegistry::Add(Camera* camera) {
  AddOnce(cameras_, camera);
}
void RenderRegistry::Remove(Camera* camera) {
  std::erase(cameras_, camera);
}
void RenderRegistry::Add(Renderer* renderer) {
  AddOnce(renderers_, renderer);
}
void RenderRegistry::Remove(Renderer* renderer) {
  std::erase(renderers_, renderer);
}

}  // namespace engine
