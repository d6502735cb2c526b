#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{0, 0};
  Vec2 normal{0, 0};
  float distance = 0;
  float fraction = 0;  // of the ray's length; 0 for colliders holding the start

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
