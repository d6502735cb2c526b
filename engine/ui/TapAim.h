#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class UiSystem;

// Where a finger lands to press an interface control: the centre of its
// rectangle on the screen (pixels from the bottom-left). `problem` says why
// no tap there can press the control, and is empty when one can: the
// control is hidden, has zero size, lies off the screen, cannot be pressed,
// or something else catches the tap first ("covered by Dim").
struct TapAim {
  Vec2 point{0, 0};
  std::string problem;

  bool reachable() const { return problem.empty(); }
  static TapAim At(UiSystem& ui, const SceneObject& control, Vec2 screenSize);
};

}  // namespace engine
