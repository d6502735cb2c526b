// The offscreen software renderer draws a small scene (a sprite from a PNG,
// a thick gradient line, an interface picture and a text) with no display.
#include <SDL.h>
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

// Fails, naming the pixel and what it shows, unless it is near the colour.
void ExpectPixel(const SdlImage& image, int x, int y, DrawColor expected, int tolerance,
                 const char* what = "") {
  DrawColor c = image.Pixel(x, y);
  EXPECT_TRUE(Near(expected, c, tolerance))
      << what << " at (" << x << ", " << y << "): " << int(c.r) << " " << int(c.g) << " "
      << int(c.b) << " " << int(c.a);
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
  for (const Probe& p : probes) ExpectPixel(image, p.x, p.y, p.expected, p.tolerance, p.what);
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

// A 16x16 picture in four coloured quarters, so that a shifted, mirrored
// or turned copy shows.
std::string WriteQuartersPng() {
  SdlImage picture(16, 16);
  const DrawColor quarters[4] = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) picture.SetPixel(x, y, quarters[(y / 8) * 2 + x / 8]);
  std::string path = TempPath("quarters.png");
  EXPECT_TRUE(picture.SavePng(path));
  return path;
}

// A quad from lo to hi (target pixels) showing texture coordinates uvLo..uvHi.
void AddQuad(DrawList& list, Vec2 lo, Vec2 hi, DrawColor c, Vec2 uvLo = {0, 0},
             Vec2 uvHi = {1, 1}) {
  list.AddQuad({{{lo.x, hi.y}, c, {uvLo.x, uvHi.y}},
                {{hi.x, hi.y}, c, {uvHi.x, uvHi.y}},
                {{hi.x, lo.y}, c, {uvHi.x, uvLo.y}},
                {{lo.x, lo.y}, c, {uvLo.x, uvLo.y}}});
}

// The pixels of one picture with no pixel of the other within `reach`
// pixels and within the tolerance per channel.
int PixelsWithoutMatch(const SdlImage& a, const SdlImage& b, int tolerance, int reach) {
  int missing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy)
        for (int dx = -reach; dx <= reach && !found; ++dx)
          found = x + dx >= 0 && y + dy >= 0 && x + dx < b.width() && y + dy < b.height() &&
                  Near(a.Pixel(x, y), b.Pixel(x + dx, y + dy), tolerance);
      missing += !found;
    }
  return missing;
}

// The same list drawn by SDL's software renderer as plain triangles.
SdlImage DrawnAsTriangles(const DrawList& list, const std::string& picturePath) {
  SdlImage target(list.width(), list.height());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.surface());
  SdlImage picture = SdlImage::Load(picturePath);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture.surface());
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  for (const DrawCommand& c : list.commands()) {
    const DrawVertex* v = list.vertices().data();
    constexpr int stride = sizeof(DrawVertex);
    SDL_RenderGeometryRaw(renderer, c.texture ? texture : nullptr, &v->position.x, stride,
                          reinterpret_cast<const SDL_Color*>(&v->color), stride, &v->uv.x, stride,
                          int(list.vertices().size()), list.indices().data() + c.firstIndex,
                          int(c.indexCount), sizeof(int));
  }
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  return target;
}

SdlImage DrawnByTheRenderer(const DrawList& list, const std::string& name) {
  std::string error;
  auto renderer = SdlRenderer::Offscreen(list.width(), list.height(), &error);
  EXPECT_TRUE(renderer) << error;
  renderer->BeginFrame(Color::Black());
  renderer->Draw(list);
  renderer->Present();
  std::string path = TempPath(name);
  EXPECT_TRUE(renderer->Capture(path));
  return SdlImage::Load(path);
}

// Straight pictures are copied and big triangles cut to the target, yet the
// picture is the one SDL's own triangles give. Those show a magnified
// texture half a texel late, where a copy puts each texel edge where it
// belongs, so edges may differ by half a texel: two pixels at most here.
TEST(SoftwareRendererCopies, DrawTheSamePictureAsTriangles) {
  Texture quarters{"quarters", WriteQuartersPng(), 16, 16};
  DrawList list;
  list.Reset(kWidth, kHeight);
  list.BeginMesh(nullptr, {});
  AddQuad(list, {-40, -30}, {400, 60}, {40, 80, 120, 255});  // plain colour, off both sides
  list.BeginMesh(&quarters, {});
  AddQuad(list, {10, 10}, {26, 26}, {255, 255, 255, 255});                    // its own size
  AddQuad(list, {30.5f, 10.5f}, {94.5f, 74.5f}, {255, 255, 255, 255});        // magnified
  AddQuad(list, {100, 10}, {108, 18}, {255, 255, 255, 255});                  // minified
  AddQuad(list, {120, 10}, {152, 42}, {255, 255, 255, 255}, {1, 0}, {0, 1});  // mirrored
  AddQuad(list, {160, 10}, {192, 42}, {255, 128, 128, 160});                  // tinted, see-through
  AddQuad(list, {-30, 100}, {34, 164}, {255, 255, 255, 255});  // magnified, off one side
  AddQuad(list, {300, 200}, {330, 230}, {255, 255, 255, 255}, {0, 0}, {0.5f, 0.5f});  // a quarter
  list.BeginMesh(nullptr, {});
  uint32_t a = list.AddVertex({100, 90}, {255, 0, 255, 255});
  uint32_t b = list.AddVertex({700, 150}, {0, 255, 255, 255});
  uint32_t c = list.AddVertex({150, 230}, {255, 255, 255, 255});
  list.AddTriangle(a, b, c);  // reaches far off the right edge

  SdlImage copied = DrawnByTheRenderer(list, "copies.png");
  SdlImage triangles = DrawnAsTriangles(list, quarters.path);
  ASSERT_TRUE(copied.valid());
  EXPECT_EQ(0, PixelsWithoutMatch(copied, triangles, 6, 2));
  EXPECT_EQ(0, PixelsWithoutMatch(triangles, copied, 6, 2));
  // The mirrored picture shows green on its left, red on its right.
  EXPECT_TRUE(Near({0, 255, 0, 255}, copied.Pixel(125, 15), 1));
  EXPECT_TRUE(Near({255, 0, 0, 255}, copied.Pixel(147, 15), 1));
}

// Corners some 15,000 pixels off the target, as a menu animation can give.
TEST(SoftwareRendererCopies, QuadsFarOffTheTargetDrawWhatShowsOfThem) {
  Texture quarters{"quarters", WriteQuartersPng(), 16, 16};
  DrawList list;
  list.Reset(kWidth, kHeight);
  list.BeginMesh(&quarters, {});
  // Straight and magnified, its quarters meeting at (100, 80).
  AddQuad(list, {-14900, -14920}, {15100, 15080}, {255, 255, 255, 255});
  // Ten pixels a texel, off two sides: its quarters meet at (-20, 180).
  AddQuad(list, {-100, 100}, {60, 260}, {255, 255, 255, 255});
  // Turned a little and see-through, over the whole target.
  list.BeginMesh(nullptr, {});
  list.AddQuad({{{-15000, 15300}, {255, 255, 255, 128}},
                {{15300, 15000}, {255, 255, 255, 128}},
                {{15000, -15300}, {255, 255, 255, 128}},
                {{-15300, -15000}, {255, 255, 255, 128}}});
  SdlImage image = DrawnByTheRenderer(list, "far_off.png");
  ASSERT_TRUE(image.valid());
  const struct {
    int x, y;
    DrawColor expected;
  } probes[] = {{50, 40, {255, 128, 128, 255}},  {150, 40, {128, 255, 128, 255}},
                {80, 120, {128, 128, 255, 255}}, {300, 230, {255, 255, 128, 255}},
                {10, 179, {128, 255, 128, 255}}, {10, 180, {255, 255, 128, 255}},
                {59, 239, {255, 255, 128, 255}}, {60, 239, {128, 128, 255, 255}}};
  for (const auto& p : probes) ExpectPixel(image, p.x, p.y, p.expected, 2);
}

// A texel stretched over much of the target is filled as its colour, tinted
// as a stretched copy tints it.
TEST(SoftwareRendererCopies, AStretchedTexelShowsItsTintedColour) {
  Texture quarters{"quarters", WriteQuartersPng(), 16, 16};
  DrawList list;
  list.Reset(kWidth, kHeight);
  list.BeginMesh(&quarters, {});
  // Its quarters meet at (100, 80), each texel some 1,900 pixels wide.
  AddQuad(list, {-14900, -14920}, {15100, 15080}, {200, 100, 50, 255});
  SdlImage image = DrawnByTheRenderer(list, "stretched_texel.png");
  ASSERT_TRUE(image.valid());
  const struct {
    int x, y;
    DrawColor expected;  // the quarter's colour times the tint, over 255
  } probes[] = {{50, 40, {200, 0, 0, 255}},
                {150, 40, {0, 100, 0, 255}},
                {80, 120, {0, 0, 50, 255}},
                {300, 230, {200, 100, 0, 255}}};
  for (const auto& p : probes) ExpectPixel(image, p.x, p.y, p.expected, 1);
}

// A text copied straight still keeps to its mask's box.
TEST(SoftwareRendererCopies, AMaskedTextIsCutToItsBox) {
  DrawList list;
  list.Reset(kWidth, kHeight);
  DrawText text;
  text.text = "Ringblade Ringblade";
  text.size = 28;
  text.baseline = {10, 60};
  text.clipped = true;
  text.clipMin = {10, 20};
  text.clipMax = {80, 70};
  list.AddText(text, SortKey::Interface());
  SdlImage image = DrawnByTheRenderer(list, "masked_text.png");
  ASSERT_TRUE(image.valid());
  EXPECT_GT(BrightPixels(image, 10, 20, 80, 70), 50);
  EXPECT_EQ(0, BrightPixels(image, 80, 0, kWidth, kHeight));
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
