#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class World;
}

// The room the walls leave in the arena: the box between the faces the walls
// turn to the arena's centre (the origin), measured with four rays on the
// "Wall" layer, again at a frame's first look only when something on that
// layer changed. The arena's walls are straight and square to the axes; a
// side with no wall is open.
class ArenaWalls {
 public:
  // The world's arena as of this frame.
  static const ArenaWalls& Of(engine::World& world);

  bool Holds(engine::Vec3 point) const;
  // The point moved, along each axis, at least `clearance` in from the walls
  // (to the middle where the room is narrower than that).
  engine::Vec3 Keep(engine::Vec3 point, float clearance) const;

 private:
  void Measure(int32_t walls);

  int64_t frame_ = -1;
  bool measured_ = false;
  uint64_t revision_ = 0;
  float left_ = 0, right_ = 0, bottom_ = 0, top_ = 0;
};
