// The offscreen software renderer draws a small scene (a sprite from a PNG,
// a thick gradient line, an interface picture and a text) with no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "sdl/SdlFontMetrics.h"
#include "sdl/SdlImage.h"
#include "sdl/SdlRenderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 240;

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "/render_" + name;
}

// A 32x32 picture, red on its left half and green on its right.
std::string WriteTwoColourPng() {
  SdlImage picture(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      picture.SetPixel(x, y, x < 16 ? DrawColor{255, 0, 0, 255} : DrawColor{0, 255, 0, 255});
  std::string path = TempPath("two_colours.png");
  EXPECT_TRUE(picture.SavePng(path));
  return path;
}

RectTransform* AddRect(World& world, const char* name, SceneObject* parent, Vec2 anchor,
                       Vec2 position, Vec2 size) {
  SceneObject* o = world.scene().CreateObject(name, parent, true);
  auto* rect = static_cast<RectTransform*>(o->transform());
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

// The scene, 50 pixels per world unit with the origin at the centre:
//  - a one-unit sprite at (-2, 1): pixels x 35..85, y 45..95;
//  - a line from (-2, -1.5) to (2, -1.5), 0.4 thick, yellow to cyan:
//    x 60..260, y 185..205;
//  - an interface picture, magenta, over the line's end: x 240..300,
//    y 165..225;
//  - a white text at the top-left: x from 10, y 10..50.
class DrawnScene {
 public:
  explicit DrawnScene(const std::string& picturePath) {
    world.MakeCurrent();
    world.device().SetScreen(kWidth, kHeight);
    std::string error;
    renderer = SdlRenderer::Offscreen(kWidth, kHeight, &error);
    EXPECT_TRUE(renderer) << error;
    world.SetService<IFontMetrics>(&fonts);
    world.OwnService(std::make_unique<UiSystem>());
    render = world.OwnService(std::make_unique<RenderSystem>());
    render->SetRenderer(renderer.get());
    world.CreateScene("scene");

    texture = {"two", picturePath, 32, 32};
    sprite = {"two", &texture, 0, 0, 32, 32, {0.5f, 0.5f}, 32};

    SceneObject* cameraObject = world.scene().CreateObject("Game");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 2.4f;
    camera->backgroundColor = Color(0, 0, 0.5f);

    SceneObject* ball = world.scene().CreateObject("Ball");
    ball->transform()->SetPosition({-2, 1, 0});
    ball->AddComponent<SpriteRenderer>()->sprite = &sprite;

    auto* line = world.scene().CreateObject("Chain")->AddComponent<LineRenderer>();
    line->positions = {{-2, -1.5f, 0}, {0, -1.5f, 0}, {2, -1.5f, 0}};
    line->startWidth = line->endWidth = 0.4f;
    line->colorGradient = Gradient({{Color(1, 1, 0), 0}, {Color(0, 1, 1), 1}}, {{1, 0}});

    SceneObject* canvasObject = world.scene().CreateObject("Canvas", nullptr, true);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    RectTransform* panel = AddRect(world, "Panel", canvasObject, {1, 0}, {-20, 15}, {60, 60});
    panel->gameObject()->AddComponent<Image>()->color = Color(1, 0, 1);
    RectTransform* label = AddRect(world, "Label", canvasObject, {0, 1}, {10, -10}, {300, 40});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->text = "Ringblade 环刃";
    text->fontSize = 28;
    text->color = Color::White();
  }

  SdlImage Capture(const std::string& name) {
    world.StepFrames(2);
    std::string path = TempPath(name);
    EXPECT_TRUE(renderer->Capture(path));
    return SdlImage::Load(path);
  }

  World world;
  SdlFontMetrics fonts;
  std::unique_ptr<SdlRenderer> renderer;
  RenderSystem* render = nullptr;
  Texture texture;
  Sprite sprite;
};

bool Near(DrawColor expected, DrawColor actual, int tolerance) {
  return std::abs(expected.r - actual.r) <= tolerance &&
         std::abs(expected.g - actual.g) <= tolerance &&
         std::abs(expected.b - actual.b) <= tolerance &&
         std::abs(expected.a - actual.a) <= tolerance;
}

int BrightPixels(const SdlImage& image, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      DrawColor c = image.Pixel(x, y);
      count += c.r > 200 && c.g > 200 && c.b > 200;
    }
  return count;
}

class SoftwareRenderer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { picturePath_ = new std::string(WriteTwoColourPng()); }
  static void TearDownTestSuite() { delete picturePath_; }
  static const std::string& picturePath() { return *picturePath_; }

 private:
  static std::string* picturePath_;
};
std::string* SoftwareRenderer::picturePath_ = nullptr;

TEST_F(SoftwareRenderer, DrawsTheSceneWithTheExpectedColoursAtKnownPixels) {
  DrawnScene scene(picturePath());
  SdlImage image = scene.Capture("scene.png");
  ASSERT_TRUE(image.valid());
  ASSERT_EQ(kWidth, image.width());
  ASSERT_EQ(kHeight, image.height());

  struct Probe {
    const char* what;
    int x, y;
    DrawColor expected;
    int tolerance;
  };
  const Probe probes[] = {
      {"background", 160, 120, {0, 0, 128, 255}, 1},
      {"sprite, red half", 45, 70, {255, 0, 0, 255}, 1},
      {"sprite, green half", 75, 70, {0, 255, 0, 255}, 1},
      {"line near its start", 70, 195, {242, 255, 13, 255}, 12},
      {"line in the middle", 160, 195, {128, 255, 128, 255}, 12},
      {"line near its end", 230, 195, {38, 255, 217, 255}, 12},
      {"beside the line", 160, 175, {0, 0, 128, 255}, 1},
      {"interface picture over the line", 250, 195, {255, 0, 255, 255}, 1},
  };
  for (const Probe& p : probes) {
    DrawColor c = image.Pixel(p.x, p.y);
    EXPECT_TRUE(Near(p.expected, c, p.tolerance))
        << p.what << " at (" << p.x << ", " << p.y << "): " << int(c.r) << " " << int(c.g) << " "
        << int(c.b) << " " << int(c.a);
  }
  // The text is set in white inside its rectangle, and nowhere else.
  EXPECT_GT(BrightPixels(image, 10, 10, 310, 50), 100);
  EXPECT_EQ(0, BrightPixels(image, 0, 60, kWidth, kHeight));
}

TEST_F(SoftwareRenderer, TheSameSceneRendersIdenticallyTwice) {
  DrawnScene first(picturePath());
  SdlImage a = first.Capture("first.png");
  DrawnScene second(picturePath());
  SdlImage b = second.Capture("second.png");
  ASSERT_TRUE(a.valid());
  ASSERT_TRUE(b.valid());
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) differing += !(a.Pixel(x, y) == b.Pixel(x, y));
  EXPECT_EQ(0, differing);
}

TEST_F(SoftwareRenderer, TextRunsAreKeptWhileUsedAndPicturesLoadedOnce) {
  DrawnScene scene(picturePath());
  scene.world.StepFrames(3);
  void* texture = scene.renderer->TextureFor(&scene.texture);
  ASSERT_NE(nullptr, texture);
  EXPECT_EQ(texture, scene.renderer->TextureFor(&scene.texture));
  EXPECT_EQ(1u, scene.renderer->cachedTextRuns());

  scene.world.scene().Find("Label")->GetComponent<Text>()->text = "Score 1";
  scene.world.StepFrames(1);
  EXPECT_EQ(2u, scene.renderer->cachedTextRuns());
  scene.world.StepFrames(300);  // the old run has long gone unused
  EXPECT_EQ(1u, scene.renderer->cachedTextRuns());
}

TEST_F(SoftwareRenderer, AnUnreadablePictureDrawsAsPlainColourWithoutCrashing) {
  DrawnScene scene(TempPath("missing.png"));
  SdlImage image = scene.Capture("missing_texture.png");
  ASSERT_TRUE(image.valid());
  EXPECT_EQ(nullptr, scene.renderer->TextureFor(&scene.texture));
  EXPECT_TRUE(Near({255, 255, 255, 255}, image.Pixel(60, 70), 1));
}

TEST_F(SoftwareRenderer, ATextWhoseFontCannotBeOpenedIsSkipped) {
  DrawnScene scene(picturePath());
  Font broken{"broken", TempPath("no_such_font.ttf"), 0};
  scene.world.scene().Find("Label")->GetComponent<Text>()->font = &broken;
  SdlImage image = scene.Capture("broken_font.png");
  ASSERT_TRUE(image.valid());
  EXPECT_EQ(0, BrightPixels(image, 0, 0, kWidth, kHeight));
  EXPECT_TRUE(Near({255, 0, 0, 255}, image.Pixel(45, 70), 1));  // the rest still draws
  EXPECT_EQ(1u, scene.renderer->cachedTextRuns());
}

TEST_F(SoftwareRenderer, ATurnedTextRunsAlongItsTurnedBaseline) {
  DrawnScene scene(picturePath());
  SceneObject* label = scene.world.scene().Find("Label");
  static_cast<RectTransform*>(label->transform())->anchoredPosition = {60, -10};
  label->transform()->SetLocalEulerAngles({0, 0, -90});  // reads downwards
  SdlImage image = scene.Capture("turned_text.png");
  ASSERT_TRUE(image.valid());
  // The letters stand left of the pivot at x = 60 and run down from y = 10.
  EXPECT_GT(BrightPixels(image, 20, 10, 62, kHeight), 100);
  EXPECT_EQ(0, BrightPixels(image, 0, 0, kWidth, 8));
  EXPECT_EQ(0, BrightPixels(image, 64, 0, kWidth, kHeight));
}

TEST(SoftwareRendererCreation, RefusesAnEmptyPicture) {
  std::string error;
  EXPECT_EQ(nullptr, SdlRenderer::Offscreen(0, 100, &error));
  EXPECT_FALSE(error.empty());
}

TEST(SoftwareRendererCapture, AnUnwritablePathIsReportedNotFatal) {
  std::string error;
  auto renderer = SdlRenderer::Offscreen(8, 8, &error);
  ASSERT_TRUE(renderer) << error;
  renderer->BeginFrame(Color::Red());
  renderer->Present();
  EXPECT_FALSE(renderer->Capture("/nonexistent-folder/shot.png"));
  std::string path = TempPath("small.png");
  ASSERT_TRUE(renderer->Capture(path));
  EXPECT_EQ((DrawColor{255, 0, 0, 255}), SdlImage::Load(path).Pixel(3, 3));
}

}  // namespace
