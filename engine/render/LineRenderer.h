#pragma once
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Material;

// A thick polyline through points. The width at a fraction t of the length
// is lerp(startWidth, endWidth, t) times the width curve at t (no keys: 1);
// the colour is the gradient at t, tinted by the material's colour.
class LineRenderer final : public Renderer {
  RB_COMPONENT(LineRenderer)
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // false: points are local to the object
  float startWidth = 1;
  float endWidth = 1;
  Curve widthCurve;
  Gradient colorGradient;
  const Material* material = nullptr;  // none, or no texture: plain colour
  LineTextureMode textureMode = LineTextureMode::Stretch;

  int positionCount() const { return int(positions.size()); }
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (reads give the origin).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;

  void AppendGeometry(DrawList& list, const RenderView& view, SortKey key) override;
  void Reflect(FieldVisitor& v) override;

 private:
  LineStrip strip_;
};

}  // namespace engine
