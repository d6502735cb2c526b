// The interface's pictures and texts as the draw list receives them.
#include <gtest/gtest.h>

#include "DrawHelpers.h"
#include "engine/content/Assets.h"
#include "engine/render/InterfaceGeometry.h"

using namespace engine;

namespace {

// A 40x20 pixel rectangle with its bottom-left corner at (10, 10) of a
// 100-pixel-high screen.
UiDrawItem Picture(FillMethod fill = FillMethod::None, float amount = 1, int origin = 0) {
  UiDrawItem item;
  item.corners[0] = {10, 10};
  item.corners[1] = {50, 10};
  item.corners[2] = {50, 30};
  item.corners[3] = {10, 30};
  item.fill = fill;
  item.fillAmount = amount;
  item.fillOrigin = origin;
  return item;
}

DrawList Drawn(const UiDrawList& items) {
  DrawList list;
  list.Reset(100, 100);
  AppendInterface(items, list);
  return list;
}

TEST(InterfaceGeometry, APictureIsAQuadFlippedToTargetPixels) {
  Texture texture{"atlas", "", 100, 100};
  Sprite sprite{"icon", &texture, 20, 40, 10, 10, {0.5f, 0.5f}, 100};
  UiDrawItem item = Picture();
  item.sprite = &sprite;
  item.color = Color(0, 1, 0, 0.5f);
  DrawList list = Drawn({item});
  std::vector<DrawVertex> v = DrawnVertices(list);
  ASSERT_EQ(6u, v.size());
  EXPECT_EQ(Vec2(10, 90), v[0].position);  // bottom-left, y down from the top
  EXPECT_EQ(Vec2(50, 70), v[2].position);
  EXPECT_EQ(Vec2(0.2f, 0.5f), v[0].uv);
  EXPECT_EQ(Vec2(0.3f, 0.4f), v[2].uv);
  EXPECT_EQ((DrawColor{0, 255, 0, 128}), v[0].color);
  EXPECT_EQ(&texture, list.commands()[0].texture);
  EXPECT_EQ(SortKey::Interface(), list.commands()[0].key);
}

struct FillCase {
  const char* name;
  FillMethod fill;
  float amount;
  int origin;
  Vec2 inside;   // a point (target pixels) that must be covered
  Vec2 outside;  // and one that must not
};

bool Covers(const DrawList& list, Vec2 p) {
  std::vector<DrawVertex> v = DrawnVertices(list);
  auto side = [](Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    float d1 = side(v[i].position, v[i + 1].position, p);
    float d2 = side(v[i + 1].position, v[i + 2].position, p);
    float d3 = side(v[i + 2].position, v[i].position, p);
    bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
    if (!(negative && positive)) return true;
  }
  return false;
}

class Fills : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fills, CoverTheirShareOfThePictureFromTheirOrigin) {
  const FillCase& c = GetParam();
  DrawList list = Drawn({Picture(c.fill, c.amount, c.origin)});
  EXPECT_NEAR(800 * c.amount, CoveredArea(list), 1e-2f);
  EXPECT_TRUE(Covers(list, c.inside));
  EXPECT_FALSE(Covers(list, c.outside));
}

// In target pixels the picture spans x 10..50 and y 70..90 (top to bottom).
INSTANTIATE_TEST_SUITE_P(
    Methods, Fills,
    ::testing::Values(
        FillCase{"Whole", FillMethod::None, 1, 0, {49, 71}, {51, 71}},
        FillCase{"LeftQuarter", FillMethod::Horizontal, 0.25f, 0, {12, 80}, {25, 80}},
        FillCase{"RightHalf", FillMethod::Horizontal, 0.5f, 1, {45, 80}, {25, 80}},
        FillCase{"BottomPart", FillMethod::Vertical, 0.6f, 0, {30, 89}, {30, 72}},
        FillCase{"TopPart", FillMethod::Vertical, 0.6f, 1, {30, 72}, {30, 89}},
        FillCase{"RadialFromTopQuarter", FillMethod::Radial360, 0.25f, 2, {45, 74}, {15, 74}},
        FillCase{"RadialFromBottomEighth", FillMethod::Radial360, 0.125f, 0, {15, 88}, {45, 88}},
        FillCase{"RadialThreeEighths", FillMethod::Radial360, 0.375f, 1, {15, 88}, {15, 72}},
        FillCase{"RadialFull", FillMethod::Radial360, 1, 3, {11, 71}, {51, 80}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InterfaceGeometry, AnEmptyFillDrawsNothing) {
  EXPECT_EQ(0u, Drawn({Picture(FillMethod::Horizontal, 0)}).triangleCount());
  EXPECT_EQ(0u, Drawn({Picture(FillMethod::Radial360, -1)}).triangleCount());
}

TEST(InterfaceGeometry, TextsBecomeRunsOnTheirBaselineInOrder) {
  Font font{"main", "", 0};
  UiDrawItem back = Picture();
  UiDrawItem text;
  text.kind = UiDrawItem::Kind::Text;
  text.text = "得分 42";
  text.font = &font;
  text.fontSize = 24;
  text.fontStyle = 1;
  text.baseline = {12, 20};
  text.color = Color::Red();
  UiDrawItem empty = text;
  empty.text = "";
  DrawList list = Drawn({back, text, empty, back});
  ASSERT_EQ(3u, list.commands().size());
  ASSERT_EQ(1u, list.texts().size());
  EXPECT_EQ(0, list.commands()[1].text);
  const DrawText& run = list.texts()[0];
  EXPECT_EQ("得分 42", run.text);
  EXPECT_EQ(&font, run.font);
  EXPECT_EQ(24, run.size);
  EXPECT_EQ(1, run.style);
  EXPECT_EQ(Vec2(12, 80), run.baseline);
  EXPECT_EQ(Vec2(1, 0), run.direction);
  EXPECT_EQ((DrawColor{255, 0, 0, 255}), run.color);
}

TEST(InterfaceGeometry, ATurnedTextRunsAlongItsBox) {
  UiDrawItem text;
  text.kind = UiDrawItem::Kind::Text;
  text.text = "up";
  // A run box turned a quarter to the left: its baseline points up the screen.
  text.corners[0] = {50, 10};
  text.corners[1] = {50, 40};
  text.corners[2] = {40, 40};
  text.corners[3] = {40, 10};
  DrawList list = Drawn({text});
  ASSERT_EQ(1u, list.texts().size());
  Vec2 d = list.texts()[0].direction;
  EXPECT_NEAR(0, d.x, 1e-6f);
  EXPECT_NEAR(-1, d.y, 1e-6f);  // up the screen is towards the top of the target
}

}  // namespace

// Masked pictures keep only the part inside their mask, with texture
// coordinates and colours cut at the same place.
struct MaskCase {
  const char* name;
  FillMethod fill;
  Vec2 clipMin, clipMax;  // screen pixels, origin bottom-left
  float area;             // what stays drawn
};

class MaskedPictures : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskedPictures, KeepOnlyWhatLiesInsideTheMask) {
  const MaskCase& c = GetParam();
  Texture texture{"atlas", "", 100, 100};
  Sprite sprite{"icon", &texture, 0, 0, 100, 100, {0.5f, 0.5f}, 100};
  UiDrawItem item = Picture(c.fill, 1, 0);
  item.sprite = &sprite;
  item.clipped = true;
  item.clipMin = c.clipMin;
  item.clipMax = c.clipMax;
  DrawList list = Drawn({item});
  EXPECT_NEAR(c.area, CoveredArea(list), 1e-2f);
  // The mask in target pixels (y down from the top of the 100-pixel screen).
  const Vec2 lo{c.clipMin.x, 100 - c.clipMax.y}, hi{c.clipMax.x, 100 - c.clipMin.y};
  for (const DrawVertex& v : DrawnVertices(list)) {
    EXPECT_GE(v.position.x, lo.x - 1e-3f);
    EXPECT_LE(v.position.x, hi.x + 1e-3f);
    EXPECT_GE(v.position.y, lo.y - 1e-3f);
    EXPECT_LE(v.position.y, hi.y + 1e-3f);
    // The picture maps x 10..50 onto u 0..1, so a cut vertex keeps its place in the art.
    EXPECT_NEAR(v.uv.x, (v.position.x - 10) / 40, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, MaskedPictures,
    ::testing::Values(MaskCase{"Inside", FillMethod::None, {0, 0}, {100, 100}, 800},
                      MaskCase{"LeftHalf", FillMethod::None, {0, 0}, {30, 100}, 400},
                      MaskCase{"Corner", FillMethod::None, {40, 20}, {100, 100}, 100},
                      MaskCase{"RadialCorner", FillMethod::Radial360, {40, 20}, {100, 100}, 100},
                      MaskCase{"Outside", FillMethod::None, {60, 0}, {100, 100}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InterfaceGeometry, MaskedTextsCarryTheirMaskAndVanishOutsideIt) {
  Font font{"body", ""};
  UiDrawItem text = Picture();
  text.kind = UiDrawItem::Kind::Text;
  text.text = "Price";
  text.font = &font;
  text.baseline = {10, 12};
  text.clipped = true;
  text.clipMin = {30, 0};
  text.clipMax = {100, 100};
  DrawList list = Drawn({text});
  ASSERT_EQ(1u, list.texts().size());
  EXPECT_TRUE(list.texts()[0].clipped);
  EXPECT_EQ(Vec2(30, 0), list.texts()[0].clipMin);
  EXPECT_EQ(Vec2(100, 100), list.texts()[0].clipMax);

  text.clipMin = {60, 0};  // the run lies wholly left of the mask
  EXPECT_TRUE(Drawn({text}).texts().empty());
}
