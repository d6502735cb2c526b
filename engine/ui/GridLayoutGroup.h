#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t horizontal() const { return left + right; }
  int32_t vertical() const { return top + bottom; }
  void Reflect(FieldVisitor& v);
};

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Places the active children of its rectangle in cells of one size, filling
// rows (or columns) from the start corner inside the padding. Each child is
// anchored to the top-left corner and sized to the cell.
class GridLayoutGroup final : public Component {
  RB_COMPONENT(GridLayoutGroup)
 public:
  RectOffset padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int32_t constraintCount = 2;

  // The interface lays out every frame; call this to see the result at once.
  void LayoutChildren();
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Counts {
    int columns, rows;
  };
  Counts CellCounts(Vec2 size, int childCount) const;
  float StartOffset(int axis, float available, float required) const;
  std::vector<RectTransform*> children_;  // reused every pass
};

}  // namespace engine
