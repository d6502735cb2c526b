#pragma once
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Material;

// A line through the object's recent positions. A point is kept every
// minVertexDistance of travel and lives `time` seconds of game time; width
// and colour run from the object (t = 0) to the oldest point (t = 1), as on
// a line. Enabling the trail starts it afresh.
class TrailRenderer final : public Renderer {
  RB_COMPONENT(TrailRenderer)
 public:
  float time = 1;
  float minVertexDistance = 0.1f;
  float startWidth = 1;
  float endWidth = 0;
  Curve widthCurve;
  Gradient colorGradient;
  const Material* material = nullptr;
  LineTextureMode textureMode = LineTextureMode::Stretch;
  bool emitting = true;  // false: no new points; the old ones still fade

  void Clear() { points_.clear(); }
  int positionCount() const { return int(points_.size()); }
  Vec3 GetPosition(int index) const;  // oldest first

  void Advance(float deltaTime) override;
  void AppendGeometry(DrawList& list, const RenderView& view, SortKey key) override;
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;

 private:
  struct Point {
    Vec3 position;
    float age;
  };
  std::vector<Point> points_;  // oldest first
  LineStrip strip_;
};

}  // namespace engine
