// Rectangles under a canvas that scales with the screen, and the helpers
// the game uses to move between interface, world and screen.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/content/Assets.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace {

// Builds small interface trees on a simulated screen and compares what layout makes of them with
// pixel values worked out by hand. Each test sets the screen size, then makes a canvas whose scale
// turns units into pixels, then hangs rectangles under it and reads them back as corners, points
// or draw items. The later tests go the other way, from a screen or world point to a position in a
// rectangle, and size pictures from their sprites. Screen coordinates start at the bottom left
// with y growing upward, so a rectangle is written as left, bottom, right, top.
struct ScreenRect {
  float left, bottom, right, top;
};

// Corners run counter-clockwise from the bottom left: 0 bottom left, 1 bottom right, 2 top right,
// 3 top left. Corners 0 and 2 give the whole rectangle; one coordinate each of 1 and 3 pins the
// order. The cast is unchecked, so the object must carry a RectTransform.
void ExpectScreenRect(SceneObject* o, ScreenRect want) {
  Vec2 c[4];
  RectTransformUtility::GetScreenCorners(*static_cast<RectTransform*>(o->transform()), c);
  SCOPED_TRACE(o->name());
  EXPECT_NEAR(c[0].x, want.left, 1e-3);
  EXPECT_NEAR(c[0].y, want.bottom, 1e-3);
  EXPECT_NEAR(c[2].x, want.right, 1e-3);
  EXPECT_NEAR(c[2].y, want.top, 1e-3);
  EXPECT_NEAR(c[1].x, want.right, 1e-3);
  EXPECT_NEAR(c[3].y, want.top, 1e-3);
}

// The reference size and match go into the canvas, in units; the three expected rectangles are in
// screen pixels, after scaling.
struct ScreenCase {
  const char* name;
  int width, height;
  Vec2 reference;
  float match;
  ScreenRect panel, topBar, corner;
};

class RectTreeTest : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

// Panel: stretched with a 20-unit margin. TopBar: across the panel's top,
// 80 high. Corner: 100 x 50 pinned 10 units inside the bottom-right corner.
TEST_P(RectTreeTest, AnchoredRectsFollowTheScreen) {
  const ScreenCase& c = GetParam();
  world.device().SetScreen(c.width, c.height);
  Canvas* canvas = MakeCanvas(c.reference, c.match);
  // The five pairs are lower anchor, upper anchor, pivot, anchored position and size delta.
  // Between stretched anchors the size delta is added to the parent's size, so -40 on a 1280-unit
  // canvas gives 1240, and the centred pivot splits the loss into 20 on each side.
  SceneObject* panel =
      MakeRect("Panel", canvas->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}});
  // The pivot sits on the bar's top edge, so its height hangs down from the panel's top: in the
  // landscape case from 700 to 620.
  SceneObject* topBar = MakeRect("TopBar", panel, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}});
  // Anchors and pivot share the panel's bottom-right corner, so the offset moves that corner
  // directly: right 1260 - 10 = 1250, bottom 20 + 10 = 30, and the size then extends left and up.
  SceneObject* corner = MakeRect("Corner", panel, {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}});
  ui->UpdateLayout();

  ExpectScreenRect(panel, c.panel);
  ExpectScreenRect(topBar, c.topBar);
  ExpectScreenRect(corner, c.corner);
  float scale = canvas->ScaleFactor();
  // A rectangle's own size stays in canvas units and needs the scale to compare with pixels: in
  // LandscapeScaledTwice 600 units x 2 = 1200 pixels.
  EXPECT_NEAR(Rect(topBar)->rectSize().x * scale, c.topBar.right - c.topBar.left, 1e-3);
  // Overlay interfaces live in screen pixels: the corner's pivot is its
  // bottom-right point.
  Vec3 world = corner->transform()->position();
  EXPECT_NEAR(world.x, c.corner.right, 1e-3);
  EXPECT_NEAR(world.y, c.corner.bottom, 1e-3);

  // Drawing places the same rectangles.
  corner->AddComponent<Image>();
  // Only the corner has a picture, so the list holds exactly one item even though three rectangles
  // were laid out.
  UiDrawList items;
  ui->BuildDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NEAR(items[0].corners[0].x, c.corner.left, 1e-3);
  EXPECT_NEAR(items[0].corners[2].y, c.corner.top, 1e-3);
}

// Portrait keeps the landscape reference: the ratios 720/1280 = 0.5625 and 1280/720 = 1.778 blend
// to a scale of 1, so the margins stay at 20 pixels. In the two doubled cases both ratios are 2,
// so every margin and size doubles: the 80-unit bar is 160 pixels high.
INSTANTIATE_TEST_SUITE_P(Screens, RectTreeTest,
                         ::testing::Values(ScreenCase{"Landscape",
                                                      1280,
                                                      720,
                                                      {1280, 720},
                                                      0.5f,
                                                      {20, 20, 1260, 700},
                                                      {20, 620, 1260, 700},
                                                      {1150, 30, 1250, 80}},
                                           ScreenCase{"Portrait",
                                                      720,
                                                      1280,
                                                      {1280, 720},
                                                      0.5f,
                                                      {20, 20, 700, 1260},
                                                      {20, 1180, 700, 1260},
                                                      {590, 30, 690, 80}},
                                           ScreenCase{"LandscapeScaledTwice",
                                                      1280,
                                                      720,
                                                      {640, 360},
                                                      0,
                                                      {40, 40, 1240, 680},
                                                      {40, 520, 1240, 680},
                                                      {1020, 60, 1220, 160}},
                                           ScreenCase{"PortraitScaledTwice",
                                                      720,
                                                      1280,
                                                      {360, 640},
                                                      0,
                                                      {40, 40, 680, 1240},
                                                      {40, 1080, 680, 1240},
                                                      {460, 60, 660, 160}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
  const char* name;
  int width, height;
  float match;
  float expected;
};

class CanvasScaleTest : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, BlendsWidthAndHeightRatios) {
  const ScaleCase& c = GetParam();
  world.device().SetScreen(c.width, c.height);
  Canvas* canvas = MakeCanvas({1280, 720}, c.match);
  EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4);
  // The canvas's size in units is the screen divided by the scale. For GeometricMean the width is
  // 1280 / 1.414, about 905 units, and multiplying back must give 1280 pixels again.
  Vec2 size = Rect(canvas->gameObject())->rectSize();
  EXPECT_NEAR(size.x * c.expected, float(c.width), 1e-2) << "the canvas covers the screen";
  EXPECT_NEAR(size.y * c.expected, float(c.height), 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Ratios, CanvasScaleTest,
                         ::testing::Values(ScaleCase{"Reference", 1280, 720, 0.5f, 1},
                                           ScaleCase{"DoubleBoth", 2560, 1440, 0, 2},
                                           ScaleCase{"FollowsHeight", 1280, 1440, 1, 2},
                                           ScaleCase{"FollowsWidth", 1280, 1440, 0, 1},
                                           ScaleCase{"GeometricMean", 1280, 1440, 0.5f,
                                                     std::sqrt(2.0f)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, ConstantPixelSizeCanvasUsesItsOwnFactor) {
  Canvas* canvas = MakeCanvas();
  canvas->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  canvas->scaleFactor = 1.5f;
  // The factor follows the fields as they stand at the call, so changing one between two calls is
  // enough to change the result.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
  canvas->scaleFactor = 0;
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1) << "a broken factor falls back to 1";
}

TEST_F(UiFixture, ScreenPointMapsToCanvasLocalPointAndBack) {
  world.device().SetScreen(1280, 720);
  Canvas* canvas = MakeCanvas({640, 360}, 0);  // two pixels per unit
  // The box's pivot is its bottom-left corner, at (100, 50) units. At two pixels per unit it
  // covers x 200 to 280 and y 100 to 140 on the screen.
  SceneObject* box =
      MakeRect("Box", canvas->gameObject(), {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {40, 20}});
  ui->UpdateLayout();
  RectTransform& rect = *Rect(box);
  EXPECT_EQ(RectTransformUtility::ScreenPosition(rect), Vec2(200, 100));

  Vec2 local;
  // The local point is measured from the pivot in canvas units: (220 - 200) / 2 = 10 and (130 -
  // 100) / 2 = 15.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {220, 130}, &local));
  EXPECT_NEAR(local.x, 10, 1e-4);
  EXPECT_NEAR(local.y, 15, 1e-4);
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*Rect(canvas->gameObject()),
                                                                       {640, 360}, &local));
  EXPECT_NEAR(glm::length(local), 0, 1e-4) << "the canvas origin is the screen centre";

  // One pixel inside the top-right corner (280, 140), then one pixel past the right edge at a
  // height that would fit, so x alone decides the miss.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {279, 139}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {281, 120}));
  Vec3 world;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, {240, 120}, &world));
  EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(rect, world), Vec2(240, 120));

  // A scale of zero maps the whole rectangle onto one point, so there is no way back from screen
  // to local. The call must report that by returning false.
  rect.SetLocalScale({0, 0, 1});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {220, 130}, &local))
      << "a collapsed rect has no local point";
}

TEST_F(UiFixture, CameraCanvasPutsElementsInTheCamerasWorld) {
  world.device().SetScreen(1280, 720);
  SceneObject* cameraObject = world.scene().CreateObject("OverlayCamera");
  // The interface learns about cameras only through this callback. It answers for one object and
  // returns false for others, which is how a canvas finds out that its camera is unknown.
  ui->SetCameraResolver([&](const SceneObject* o, CanvasCameraView* view) {
    if (o != cameraObject) return false;
    view->center = {2, 1};
    view->halfHeight = 5;
    return true;
  });
  Canvas* canvas = MakeCanvas({1280, 720}, 0.5f);
  canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cameraObject;
  SceneObject* box = MakeRect("Box", canvas->gameObject(),
                              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {320, 180}, {10, 10}});
  ui->UpdateLayout();

  Vec3 p = box->transform()->position();
  // A half height of 5 means 10 world units span the 720 pixels of the screen. The box is 320
  // pixels right of the centre, so x = 2 + 320 x 10 / 720, about 6.44; likewise y = 1 + 2.5 = 3.5.
  EXPECT_NEAR(p.x, 2 + 320 * 10.0f / 720, 1e-4);
  EXPECT_NEAR(p.y, 1 + 180 * 10.0f / 720, 1e-4);
  Vec2 screen = RectTransformUtility::ScreenPosition(*Rect(box));
  // Back on the screen the camera drops out again: 640 + 320 = 960 and 360 + 180 = 540.
  EXPECT_NEAR(screen.x, 960, 1e-2);
  EXPECT_NEAR(screen.y, 540, 1e-2);

  // Placed from a world point, as the game places markers over fighters.
  box->transform()->SetPosition({2, 1, 0});
  // Setting a world position is written back into the anchored position. The point is the camera's
  // centre and the anchors are centred, so the offset becomes 0, with no layout pass in between.
  EXPECT_NEAR(Rect(box)->anchoredPosition.x, 0, 1e-3);
  screen = RectTransformUtility::ScreenPosition(*Rect(box));
  EXPECT_NEAR(screen.x, 640, 1e-2);
}

TEST_F(UiFixture, CameraCanvasWithoutAKnownCameraStaysInScreenPixels) {
  world.device().SetScreen(1280, 720);
  Canvas* canvas = MakeCanvas({1280, 720}, 0.5f);
  canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  // This test registers no resolver, so the object cannot be taken for a camera. The canvas then
  // behaves like an overlay, and a default rectangle's pivot lands on the screen centre.
  canvas->worldCamera = world.scene().CreateObject("NotACamera");
  SceneObject* box = MakeRect("Box", canvas->gameObject(), {});
  ui->UpdateLayout();
  EXPECT_EQ(box->transform()->position(), Vec3(640, 360, 0));
}

// The picture starts stretched over the whole canvas, so a wrong size or anchors left apart would
// show at once.
class NativeSizeTest : public UiFixture {
 protected:
  Image* MakeImage(const Sprite* sprite) {
    Canvas* canvas = MakeCanvas();
    SceneObject* o =
        MakeRect("Pic", canvas->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    return image;
  }
  Texture texture{"faces", "", 256, 256};
};

TEST_F(NativeSizeTest, SizesToTheSpritePixelsAndCollapsesAnchors) {
  Sprite sprite{"face", &texture, 0, 0, 64, 32, {0.5f, 0.5f}, 100};
  Image* image = MakeImage(&sprite);
  image->SetNativeSize();
  RectTransform* rect = image->rectTransform();
  EXPECT_EQ(rect->rectSize(), Vec2(64, 32));
  // The anchors must meet: while they are apart, the size would still depend on the parent's.
  EXPECT_EQ(rect->anchorMax, rect->anchorMin);
}

TEST_F(NativeSizeTest, IsThePixelSizeWhateverTheWorldDensity) {
  // The last value differs from the 100 of the test before, yet must not enter the result: the
  // size stays 88 x 90.
  Sprite sprite{"face", &texture, 0, 0, 88, 90, {0.5f, 0.5f}, 88};
  Image* image = MakeImage(&sprite);
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->rectSize(), Vec2(88, 90));
}

TEST_F(NativeSizeTest, WithoutASpriteTheSizeStays) {
  Image* image = MakeImage(nullptr);
  // With no sprite there is nothing to measure, so the stretched size must survive the call
  // unchanged.
  Vec2 before = image->rectTransform()->rectSize();
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->rectSize(), before);
}

}  // namespace
