// Grid cells of a container's active children.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"

using namespace engine;

namespace {

// Checks where a GridLayoutGroup puts the children of its container. The parameterised suite
// builds one container and varies constraint, start corner, fill axis and alignment, then compares
// the anchored positions after a frame. Two further tests build their own scenes. One calls
// LayoutChildren directly and follows a cell through to the draw list, and the other calls
// UpdateLayout to check nested grids and switched-off components.
struct GridCase {
  const char* name;
  GridConstraint constraint;
  // Number of columns or rows for the fixed constraints; the flexible cases pass 0.
  int constraintCount;
  GridCorner corner;
  GridAxis axis;
  TextAnchor alignment;
  // Cell centres measured from the container's upper left corner, so y is negative going down.
  std::vector<Vec2> positions;  // anchored positions of the active children in order
};

class GridLayoutTest : public UiFixture, public ::testing::WithParamInterface<GridCase> {
 protected:
  // A 300 x 200 container at the canvas's top-left with five children, the
  // third one inactive; cells 80 x 40, spacing (10, 5), padding left 5, top 7.
  void SetUp() override {
    Canvas* canvas = MakeCanvas();
    container =
        MakeRect("Grid", canvas->gameObject(), {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 200}});
    grid = container->AddComponent<GridLayoutGroup>();
    grid->cellSize = {80, 40};
    grid->spacing = {10, 5};
    grid->padding.left = 5;
    grid->padding.top = 7;
    // Position, size and anchors start far from any cell, so a value left unset by the layout
    // shows up in the checks.
    for (int i = 0; i < 5; ++i)
      children.push_back(MakeRect("Cell" + std::to_string(i), container,
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {999, 999}, {1, 1}}));
    children[2]->SetActive(false);
  }

  SceneObject* container = nullptr;
  GridLayoutGroup* grid = nullptr;
  std::vector<SceneObject*> children;
};

TEST_P(GridLayoutTest, PlacesActiveChildrenInCells) {
  const GridCase& c = GetParam();
  grid->constraint = c.constraint;
  grid->constraintCount = c.constraintCount;
  grid->startCorner = c.corner;
  grid->startAxis = c.axis;
  grid->childAlignment = c.alignment;
  // The settings are changed after SetUp, so a frame has to pass before positions are read.
  world.StepFrames(1);  // the interface lays out every frame

  // Counts active children only. The inactive third child takes no cell, so the fourth moves up
  // into its place.
  size_t k = 0;
  for (SceneObject* child : children) {
    RectTransform* rect = Rect(child);
    if (!child->activeSelf()) {
      EXPECT_EQ(rect->anchoredPosition, Vec2(999, 999)) << "inactive children keep their place";
      continue;
    }
    SCOPED_TRACE(child->name());
    // Stops the test before positions is read past its end.
    ASSERT_LT(k, c.positions.size());
    EXPECT_NEAR(rect->anchoredPosition.x, c.positions[k].x, 1e-4);
    EXPECT_NEAR(rect->anchoredPosition.y, c.positions[k].y, 1e-4);
    EXPECT_EQ(rect->rectSize(), Vec2(80, 40));
    EXPECT_EQ(rect->anchorMin, Vec2(0, 1));
    ++k;
  }
  // Catches the opposite error, with fewer children placed than expected.
  EXPECT_EQ(k, c.positions.size());
}

// The first cell's centre is at 5 + 40 = 45 across and 7 + 20 = 27 down, with steps of 90 and 45.
// Three columns end at 265 and a fourth would end at 355, past 300, so the fourth child wraps.
// Going down, four rows end at 182 and fit in 200. Centred, the 170 by 85 block leaves 125 by 108
// free inside the padding; half of that moves the first centre to 107.5 and 81.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GridLayoutTest,
    ::testing::Values(GridCase{"FlexibleRowsFromTopLeft",
                               GridConstraint::Flexible,
                               0,
                               GridCorner::UpperLeft,
                               GridAxis::Horizontal,
                               TextAnchor::UpperLeft,
                               {{45, -27}, {135, -27}, {225, -27}, {45, -72}}},
                      GridCase{"TwoColumnsFromTopRight",
                               GridConstraint::FixedColumnCount,
                               2,
                               GridCorner::UpperRight,
                               GridAxis::Horizontal,
                               TextAnchor::UpperLeft,
                               {{135, -27}, {45, -27}, {135, -72}, {45, -72}}},
                      GridCase{"ColumnsFirst",
                               GridConstraint::Flexible,
                               0,
                               GridCorner::UpperLeft,
                               GridAxis::Vertical,
                               TextAnchor::UpperLeft,
                               {{45, -27}, {45, -72}, {45, -117}, {45, -162}}},
                      GridCase{"TwoColumnsFromBottomLeft",
                               GridConstraint::FixedColumnCount,
                               2,
                               GridCorner::LowerLeft,
                               GridAxis::Horizontal,
                               TextAnchor::UpperLeft,
                               {{45, -72}, {135, -72}, {45, -27}, {135, -27}}},
                      GridCase{"TwoColumnsCentred",
                               GridConstraint::FixedColumnCount,
                               2,
                               GridCorner::UpperLeft,
                               GridAxis::Horizontal,
                               TextAnchor::MiddleCenter,
                               {{107.5f, -81}, {197.5f, -81}, {107.5f, -126}, {197.5f, -126}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, GridCellsAreWhereTheScreenShowsThem) {
  world.device().SetScreen(1280, 720);
  // The canvas's reference size equals the screen, so one canvas unit is one pixel in the checks
  // below.
  Canvas* canvas = MakeCanvas({1280, 720}, 0.5f);
  SceneObject* container =
      MakeRect("Grid", canvas->gameObject(), {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 200}});
  auto* grid = container->AddComponent<GridLayoutGroup>();
  grid->cellSize = {50, 50};
  grid->constraint = GridConstraint::FixedRowCount;
  grid->constraintCount = 1;
  SceneObject* first = MakeRect("A", container, {});
  SceneObject* second = MakeRect("B", container, {});
  // Only the second cell gets an image, which makes it the single item in the draw list.
  second->AddComponent<Image>();
  grid->LayoutChildren();
  EXPECT_EQ(Rect(first)->anchoredPosition, Vec2(25, -25));

  UiDrawList items;
  ui->BuildDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  // The first cell takes x from 0 to 50. Screen y grows upwards, so the top of the row is at 720.
  EXPECT_NEAR(items[0].corners[0].x, 50, 1e-3) << "second cell, one row at the top-left";
  EXPECT_NEAR(items[0].corners[2].y, 720, 1e-3);
}

// A pass lays out the grids of enabled canvases, outer ones before the inner
// grids whose size they set, whatever order the grids came in; a grid turned
// off, or in a canvas turned off, is left as it stands.
TEST_F(UiFixture, LayoutPassPlacesOuterGridsFirstAndSkipsSwitchedOffOnes) {
  Canvas* canvas = MakeCanvas();
  SceneObject* outer =
      MakeRect("Outer", canvas->gameObject(), {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 200}});
  SceneObject* inner = MakeRect("Inner", outer, {});
  auto* innerGrid = inner->AddComponent<GridLayoutGroup>();
  innerGrid->cellSize = {40, 40};
  SceneObject* third = nullptr;
  for (int i = 0; i < 3; ++i) third = MakeRect("Cell", inner, {});
  // Added after the inner grid on purpose: the pass has to order grids by nesting and not by
  // creation.
  auto* outerGrid = outer->AddComponent<GridLayoutGroup>();
  outerGrid->cellSize = {120, 80};

  ui->UpdateLayout();
  // The outer grid sets the inner container's size to its own cell size.
  EXPECT_EQ(Rect(inner)->sizeDelta, Vec2(120, 80));
  // This holds only if the inner grid ran after the resize. 120 / 40 gives three columns, and the
  // third is centred at 2 * 40 + 20 = 100.
  EXPECT_EQ(Rect(third)->anchoredPosition, Vec2(100, -20)) << "three columns of the 120 wide cell";

  const Vec2 moved{7, 7};
  // A position no cell has, so it shows whether a pass touched the child.
  Rect(third)->anchoredPosition = moved;
  innerGrid->SetEnabled(false);
  ui->UpdateLayout();
  EXPECT_EQ(Rect(third)->anchoredPosition, moved);

  // The grid is on again, so only the disabled canvas can keep the next pass away from it.
  innerGrid->SetEnabled(true);
  canvas->SetEnabled(false);
  ui->UpdateLayout();
  EXPECT_EQ(Rect(third)->anchoredPosition, moved);
  canvas->SetEnabled(true);
  ui->UpdateLayout();
  // With both switched on, the pass puts the child back in its cell, over the position set by
  // hand.
  EXPECT_EQ(Rect(third)->anchoredPosition, Vec2(100, -20));
}

}  // namespace
