#pragma once
// Bookkeeping that ties components to their Box2D objects. It belongs to the
// physics world, not to the component's authored fields: a copy made by
// Instantiate starts with none of it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

namespace detail {

// A 2D affine map (linear part, then translation).
struct Affine2 {
  glm::mat2 linear{1.0f};
  Vec2 offset{0, 0};

  Vec2 Apply(Vec2 p) const { return linear * p + offset; }
  // This map applied after inner.
  Affine2 After(const Affine2& inner) const {
    return {linear * inner.linear, linear * inner.offset + offset};
  }
  static Affine2 Scale(Vec2 s) { return {glm::mat2(s.x, 0, 0, s.y), {0, 0}}; }
};

// The outline of a collider in its body's frame.
struct ColliderGeometry {
  enum class Kind { None, Polygon, Circle, Segments };
  Kind kind = Kind::None;
  std::vector<Vec2> points;  // polygon corners, circle centre, or polyline
  std::vector<int> pieces;   // polygons: corner counts of the convex pieces
  float radius = 0;

  void Clear() {
    kind = Kind::None;
    points.clear();
    pieces.clear();
    radius = 0;
  }
  bool operator==(const ColliderGeometry& o) const {
    return kind == o.kind && radius == o.radius && points == o.points && pieces == o.pieces;
  }
};

// Where a body was when it was last synchronised with its transform.
struct BodyPose {
  Vec2 position{0, 0};
  float angle = 0;            // radians
  Quat rotation{1, 0, 0, 0};  // of the transform the angle was taken from
  bool operator==(const BodyPose& o) const { return position == o.position && angle == o.angle; }
};

struct StaticBody;

struct ColliderLink {
  ColliderLink() = default;
  ColliderLink(const ColliderLink&) {}
  ColliderLink& operator=(const ColliderLink&) = delete;

  uint32_t id = 0;  // stable order of contacts and hits; 0 until registered
  bool registered = false;
  Rigidbody2D* rigidbody = nullptr;  // the body it is a fixture of, or
  StaticBody* fixed = nullptr;       // the static body of its own object
  std::vector<b2Fixture*> fixtures;
  ColliderGeometry geometry;  // as the fixtures were built
  int layer = 0;
  bool trigger = false;

  bool attached() const { return rigidbody || fixed; }
};

struct BodyLink {
  BodyLink() = default;
  BodyLink(const BodyLink&) {}
  BodyLink& operator=(const BodyLink&) = delete;

  bool registered = false;
  b2Body* body = nullptr;
  BodyPose pose;       // the transform's pose as last seen
  BodyPose stepStart;  // the body's pose when the step began
  int appliedType = -1;
  bool appliedSimulated = true;
  bool appliedFreezeRotation = false;
  uint32_t layers = 0;  // every layer its fixtures were given, as bits
};

}  // namespace detail
}  // namespace engine
