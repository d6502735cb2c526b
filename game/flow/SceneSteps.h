#pragma once
// Small null-safe scene steps the manager's state and frame code share:
// content may lack any named object, and a missing one skips its step.
#include <cstddef>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace scene_steps {

inline void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

inline void DeactivateChildren(engine::SceneObject* object, size_t from = 0) {
  if (!object) return;
  for (size_t i = from; i < object->childCount(); ++i) object->GetChild(i)->SetActive(false);
}

// The object and every descendant, depth first, inactive ones included.
template <class Fn>
void ForEachInTree(engine::SceneObject* object, const Fn& fn) {
  if (!object) return;
  fn(object);
  for (engine::SceneObject* child : object->children()) ForEachInTree(child, fn);
}

// Every interface picture and text of a tree takes one colour (fades).
inline void TintTree(engine::SceneObject* root, engine::Color color) {
  ForEachInTree(root, [&](engine::SceneObject* o) {
    if (auto* image = o->GetComponent<engine::Image>()) image->color = color;
    if (auto* text = o->GetComponent<engine::Text>()) text->color = color;
  });
}

// A localised format with its "{0}" filled in.
inline std::string FillFirstArgument(std::string format, const std::string& value) {
  for (size_t at = format.find("{0}"); at != std::string::npos;
       at = format.find("{0}", at + value.size()))
    format.replace(at, 3, value);
  return format;
}

}  // namespace scene_steps
