/*
 * Lays out the active rectangle children of an object as a grid of equal cells. Enabling registers
 * the group with the world's UiSystem and disabling removes it. A layout pass gathers the
 * children, gets the column and row counts from the constraint or the free room, trims them to the
 * children present, finds where the aligned block starts and then writes each child's anchors,
 * size and position. Offsets are measured from the left and top edges until PlaceAlongAxis
 * converts them.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Rounds up in whole numbers: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows.
int CeilDiv(int n, int d) {
  return d > 0 ? (n + d - 1) / d : n;
}

int FlexibleCount(float available, float cell, float gap) {
  if (cell + gap <= 0.001f) return INT_MAX;
  // A row of n cells has n - 1 gaps, so one gap is added to the room: 320 with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing an exact fit.
  return std::max(1, int(std::floor((available + gap + 0.001f) / (cell + gap))));
}

// Places a child along one axis from the parent's left (axis 0) or top edge.
void PlaceAlongAxis(RectTransform& child, int axis, float inset, float size) {
  child.anchorMin[axis] = child.anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
  child.sizeDelta[axis] = size;
  // The position is that of the pivot, and a top inset runs downwards, hence the minus signs.
  // Inset 10, size 100 and pivot 0.5 give 60 in x and -60 in y.
  child.anchoredPosition[axis] =
      axis == 0 ? inset + size * child.pivot.x : -inset - size * (1 - child.pivot.y);
}

}  // namespace

void GridLayoutGroup::OnEnable() {
  if (UiSystem* ui = world().Service<UiSystem>()) ui->AddGrid(this);
}

void GridLayoutGroup::OnDisable() {
  if (UiSystem* ui = world().Service<UiSystem>()) ui->RemoveGrid(this);
}

void RectOffset::Reflect(FieldVisitor& v) {
  Field(v, "left", left);
  Field(v, "right", right);
  Field(v, "top", top);
  Field(v, "bottom", bottom);
}

GridLayoutGroup::Counts GridLayoutGroup::CellCounts(Vec2 size, int n) const {
  // A stored count of zero or less acts as one column or row.
  int limit = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return {limit, CeilDiv(n, limit)};
    case GridConstraint::FixedRowCount:
      return {CeilDiv(n, limit), limit};
    case GridConstraint::Flexible:
      break;
  }
  return {FlexibleCount(size.x - float(padding.horizontal()), cellSize.x, spacing.x),
          FlexibleCount(size.y - float(padding.vertical()), cellSize.y, spacing.y)};
}

float GridLayoutGroup::StartOffset(int axis, float available, float required) const {
  float withPadding = required + float(axis == 0 ? padding.horizontal() : padding.vertical());
  float fraction =
      axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
  // The alignment fraction decides how much spare room goes before the block: 400 available, 320
  // needed with padding, fraction 0.5 and left padding 10 start at 10 + 80 * 0.5 = 50.
  return float(axis == 0 ? padding.left : padding.top) + (available - withPadding) * fraction;
}

void GridLayoutGroup::LayoutChildren() {
  auto* rect = dynamic_cast<RectTransform*>(transform());
  if (!rect) return;
  std::vector<RectTransform*>& children = children_;
  children.clear();
  for (SceneObject* child : gameObject()->children())
    if (child->activeSelf())
      if (auto* r = dynamic_cast<RectTransform*>(child->transform())) children.push_back(r);
  int n = int(children.size());
  if (n == 0) return;

  Vec2 size = rect->rectSize();
  Counts counts = CellCounts(size, n);
  int columns, rows, perMainAxis;
  if (startAxis == GridAxis::Horizontal) {
    // The wrap length keeps the full count while columns is cut to the children present, so
    // alignment measures the used cells: 5 allowed columns with 3 children give columns = 3.
    perMainAxis = std::max(1, counts.columns);
    columns = std::clamp(counts.columns, 1, n);
    rows = std::clamp(counts.rows, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = std::max(1, counts.rows);
    rows = std::clamp(counts.rows, 1, n);
    columns = std::clamp(counts.columns, 1, CeilDiv(n, perMainAxis));
  }
  Vec2 required{float(columns) * cellSize.x + float(columns - 1) * spacing.x,
                float(rows) * cellSize.y + float(rows - 1) * spacing.y};
  Vec2 start{StartOffset(0, size.x, required.x), StartOffset(1, size.y, required.y)};
  // Reads the corner's number as two flags: LowerRight is 3, so 3 % 2 = 1 means right and 3 / 2 =
  // 1 means bottom.
  bool fromRight = int(startCorner) % 2 == 1, fromBottom = int(startCorner) / 2 == 1;

  for (int i = 0; i < n; ++i) {
    // With 3 cells per row, child 4 goes to x = 4 % 3 = 1 and y = 4 / 3 = 1.
    int x = startAxis == GridAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = startAxis == GridAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
    if (fromRight) x = columns - 1 - x;
    if (fromBottom) y = rows - 1 - y;
    PlaceAlongAxis(*children[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(x),
                   cellSize.x);
    PlaceAlongAxis(*children[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(y),
                   cellSize.y);
  }
}

void GridLayoutGroup::Reflect(FieldVisitor& v) {
  Field(v, "padding", padding);
  Field(v, "cellSize", cellSize);
  Field(v, "spacing", spacing);
  Field(v, "startCorner", startCorner);
  Field(v, "startAxis", startAxis);
  Field(v, "childAlignment", childAlignment);
  Field(v, "constraint", constraint);
  Field(v, "constraintCount", constraintCount);
}

}  // namespace engine
