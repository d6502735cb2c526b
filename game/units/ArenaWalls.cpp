#include "game/units/ArenaWalls.h"

#include <algorithm>
#include <memory>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/World.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Farther than any arena reaches: a side with no wall this near is open.
constexpr float kReach = 1000;

float WallDistance(Vec2 way, int32_t walls) {
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast({0, 0}, way, kReach, walls);
  return hit ? hit.distance : kReach;
}

float Within(float value, float low, float high, float clearance) {
  if (high - low < 2 * clearance) return (low + high) / 2;
  return std::clamp(value, low + clearance, high - clearance);
}

}  // namespace

const ArenaWalls& ArenaWalls::Of(engine::World& world) {
  ArenaWalls* arena = world.Service<ArenaWalls>();
  if (!arena) arena = world.OwnService(std::make_unique<ArenaWalls>());
  // The walls move only between frames, when the arena shrinks: four rays
  // across the whole arena cost more than asking whether they changed.
  if (arena->frame_ != world.time().frameCount) {
    arena->frame_ = world.time().frameCount;
    const int32_t walls = engine::LayerMask::GetMask({"Wall"});
    const uint64_t revision = engine::Physics2D::LayerRevision(walls);
    if (!arena->measured_ || arena->revision_ != revision) {
      arena->measured_ = true;
      arena->revision_ = revision;
      arena->Measure(walls);
    }
  }
  return *arena;
}

void ArenaWalls::Measure(int32_t walls) {
  right_ = WallDistance({1, 0}, walls);
  left_ = -WallDistance({-1, 0}, walls);
  top_ = WallDistance({0, 1}, walls);
  bottom_ = -WallDistance({0, -1}, walls);
}

bool ArenaWalls::Holds(Vec3 point) const {
  return point.x > left_ && point.x < right_ && point.y > bottom_ && point.y < top_;
}

Vec3 ArenaWalls::Keep(Vec3 point, float clearance) const {
  return {Within(point.x, left_, right_, clearance), Within(point.y, bottom_, top_, clearance),
          point.z};
}
