// What the interface hands to rendering: items back to front, in screen
// pixels, with activity and alpha honoured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/content/Assets.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

// Builds small canvases of coloured images and checks the list that BuildDrawList makes from them.
// Colour serves as identity: the order and presence of the colours show which images were emitted
// and in what sequence. Other tests read the items themselves for sprite, fill and corner
// positions. The list is built afresh on each call, so a change to the scene shows at once without
// stepping a frame.
class DrawListTest : public UiFixture {
 protected:
  void SetUp() override {
    world.device().SetScreen(1280, 720);
    canvas = MakeCanvas();
  }
  Image* MakeImage(const std::string& name, SceneObject* parent, Color color) {
    // The rectangle has its pivot at the lower left, at (10, 10), and is 100 wide and 50 high. The
    // corner checks below start from these numbers.
    SceneObject* o = MakeRect(name, parent, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50}});
    auto* image = o->AddComponent<Image>();
    image->color = color;
    return image;
  }
  std::vector<Color> Colors() {
    UiDrawList items;
    ui->BuildDrawList(items);
    std::vector<Color> colors;
    for (const UiDrawItem& item : items) colors.push_back(item.color);
    return colors;
  }
  Canvas* canvas = nullptr;
};

TEST_F(DrawListTest, ParentsBeforeChildrenAndSiblingsInOrder) {
  const Color a(1, 0, 0), b(0, 1, 0), c(0, 0, 1), d(1, 1, 0);
  Image* first = MakeImage("First", canvas->gameObject(), a);
  MakeImage("Child", first->gameObject(), b);
  MakeImage("Second", canvas->gameObject(), c);
  Canvas* top = MakeCanvas();
  MakeImage("OnTop", top->gameObject(), d);
  EXPECT_EQ(Colors(), (std::vector<Color>{a, b, c, d}));
  // With equal orders the later canvas is drawn last. A lower order moves the whole canvas behind
  // the first one.
  top->sortingOrder = -1;
  EXPECT_EQ(Colors(), (std::vector<Color>{d, a, b, c}));
}

TEST_F(DrawListTest, InactiveObjectsDisabledImagesAndHiddenCanvasesAreSkipped) {
  const Color a(1, 0, 0), b(0, 1, 0), c(0, 0, 1);
  Image* parent = MakeImage("Parent", canvas->gameObject(), a);
  MakeImage("Child", parent->gameObject(), b);
  Image* other = MakeImage("Other", canvas->gameObject(), c);
  parent->SetEnabled(false);
  EXPECT_EQ(Colors(), (std::vector<Color>{b, c})) << "a disabled image hides only itself";
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(Colors(), std::vector<Color>{c});
  other->color.a = 0;
  EXPECT_TRUE(Colors().empty()) << "fully clear items are not drawn";
  // Alpha is restored first, so that the empty list below can come only from the inactive canvas.
  other->color.a = 1;
  canvas->gameObject()->SetActive(false);
  EXPECT_TRUE(Colors().empty());
}

TEST_F(DrawListTest, GroupAlphaMultipliesDownTheTree) {
  SceneObject* panel = MakeRect("Panel", canvas->gameObject(), {});
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  SceneObject* inner = MakeRect("Inner", panel, {});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  MakeImage("Pic", inner, Color(1, 1, 1, 0.8f));
  std::vector<Color> colors = Colors();
  // The groups carry no image and add no items; they only scale what lies below them.
  ASSERT_EQ(colors.size(), 1u);
  // The image's own alpha counts too: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_NEAR(colors[0].a, 0.2f, 1e-5);
}

TEST_F(DrawListTest, ImageCarriesSpriteFillAndKeepsTheSpriteAspect) {
  Texture texture{"t", "", 64, 64};
  Sprite sprite{"bar", &texture, 0, 0, 20, 40, {0.5f, 0.5f}, 100};
  Image* image = MakeImage("Bar", canvas->gameObject(), Color::White());
  image->sprite = &sprite;
  image->fillMethod = FillMethod::Horizontal;
  // Above the valid range on purpose, to see it cut to 1.
  image->fillAmount = 1.5f;
  image->fillOrigin = 1;
  image->preserveAspect = true;  // 100 x 50 rect, 1:2 sprite: 25 wide, at the pivot side
  UiDrawList items;
  ui->BuildDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].sprite, &sprite);
  EXPECT_EQ(items[0].fill, FillMethod::Horizontal);
  EXPECT_EQ(items[0].fillAmount, 1) << "fill is clamped";
  EXPECT_EQ(items[0].fillOrigin, 1);
  // Corners run from lower left to lower right to upper right. The full height of 50 is kept, so x
  // goes from 10 to 35 and the top is at 10 + 50 = 60.
  EXPECT_NEAR(items[0].corners[0].x, 10, 1e-3);
  EXPECT_NEAR(items[0].corners[1].x, 35, 1e-3);
  EXPECT_NEAR(items[0].corners[2].y, 60, 1e-3);
}

TEST_F(DrawListTest, RotatedElementsGiveRotatedCorners) {
  Image* image = MakeImage("Marker", canvas->gameObject(), Color::White());
  image->transform()->SetRight({0, 1, 0});  // turned a quarter to the left about its pivot
  UiDrawList items;
  ui->BuildDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  // The lower right corner was at (110, 10). Turned a quarter to the left about the pivot (10,
  // 10), it lies 100 above the pivot.
  EXPECT_NEAR(items[0].corners[1].x, 10, 1e-3);
  EXPECT_NEAR(items[0].corners[1].y, 110, 1e-3);
}

}  // namespace
