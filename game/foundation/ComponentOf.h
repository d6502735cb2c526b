#pragma once
#include <type_traits>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

// The piece of kind T an object carries: its placement for transform kinds,
// otherwise its first component of that kind; none for no object.
template <class T>
T* ComponentOf(engine::SceneObject* object) {
  if (!object) return nullptr;
  if constexpr (std::is_same_v<T, engine::RectTransform>)
    return object->isRect() ? static_cast<T*>(object->transform()) : nullptr;
  else if constexpr (std::is_base_of_v<engine::Transform, T>)
    return dynamic_cast<T*>(object->transform());
  else
    return object->GetComponent<T>();
}
