#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A closed outline, for walls and zones of any shape. Convex outlines of up
// to 8 corners are one shape; others are cut into triangles.
class PolygonCollider2D final : public Collider2D {
  RB_COMPONENT(PolygonCollider2D)
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  void Reflect(FieldVisitor& v) override;
  void BuildGeometry(const detail::Affine2& toBody, detail::ColliderGeometry& out) const override;

 private:
  // Convex pieces of the outline as indices into points, remade when the
  // points change.
  void Cut() const;
  mutable std::vector<Vec2> cutPoints_;
  mutable std::vector<int> pieceCorners_;  // indices, piece after piece
  mutable std::vector<int> pieceSizes_;
};

}  // namespace engine
