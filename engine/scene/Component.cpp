/*
 * Passes a component's requests on to its object and world, with a quiet fallback while it belongs
 * to no object; world() has none, so it needs an attached component.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
  return object_ ? object_->transform() : nullptr;
}

World& Component::world() const {
  return object_->world();
}

const std::string& Component::name() const {
  static const std::string kNone;
  return object_ ? object_->name() : kNone;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Unattached, only the flag changes; there is no world to tell yet.
  if (object_) world().UpdateLive(this);
}

TaskHandle Component::StartTask(Task task) {
  // Without an object the task is dropped and an empty handle returned.
  if (!object_) return {};
  return world().tasks().Start(this, std::move(task));
}

void Component::StopTask(const TaskHandle& handle) {
  if (object_) world().tasks().Stop(handle);
}

void Component::StopAllTasks() {
  if (object_) world().tasks().StopAll(this);
}

}  // namespace engine
