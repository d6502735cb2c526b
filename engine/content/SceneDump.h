#pragma once
#include <string>

#include "engine/content/JsonValues.h"

namespace engine {

class Scene;
class SceneObject;

// Writes scene objects as a scene file that loads back into the same
// objects (debugging, and the check that every field survives a round trip).
// Ids are o1, o2, ... in depth-first order; a reference that leaves the
// dumped objects is written as a path of names.
class SceneDump {
 public:
  // The settings and every root.
  static JsonValue Dump(Scene& scene);
  // The settings of its scene and the subtree of object.
  static JsonValue DumpObject(SceneObject& object);
  // Indented text; arrays of plain values stay on one line.
  static std::string ToText(const JsonValue& file);
};

}  // namespace engine
