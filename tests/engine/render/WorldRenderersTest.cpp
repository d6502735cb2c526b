// Sprites and lines as the camera sees them, the render step with and
// without a backend, and sorting.
#include <gtest/gtest.h>

#include "DrawHelpers.h"
#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Checks the vertices that sprites and lines contribute to a draw list, and how the render step
// drives a backend. Most tests place a component, call Build() directly and compare pixel
// positions, texture coordinates and colours, so they need neither a renderer nor a frame step.
// Vertices come six to a quad: 0 and 2 are opposite corners, and 0 and 5 share the quad's starting
// edge. A world position (x, y) lands on pixel (100 + 50x, 50 - 50y) with the fixture's camera.
// The last tests step frames instead, with and without a renderer.
void ExpectAt(Vec2 expected, Vec2 actual) {
  EXPECT_NEAR(expected.x, actual.x, 1e-3f);
  EXPECT_NEAR(expected.y, actual.y, 1e-3f);
}

// Each gradient key is a value followed by its place from 0 to 1. Alpha is 1 at both ends, so only
// the colour changes along the way.
Gradient RedToBlue() {
  return Gradient({{Color::Red(), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {1, 1}});
}

// The fixture's 200x100 screen through a camera at the origin with a
// half-height of 1: 50 pixels per unit, the origin at pixel (100, 50).
class WorldRenderers : public RenderFixture {
 protected:
  WorldRenderers() { MakeCamera("Game", {0, 0}, 1); }
};

TEST_F(WorldRenderers, ASpriteFollowsItsObjectsPositionRotationAndScale) {
  auto* r = MakeRenderer<SpriteRenderer>("Knife", {1, 0, 0});
  r->sprite = &sprite;
  r->transform()->SetEulerAngles({0, 0, 90});
  // Scale applies before rotation: the unit sprite first becomes 2 wide and 1 high, then turns
  // upright. The other order would stretch it across the screen.
  r->transform()->SetLocalScale({2, 1, 1});
  std::vector<DrawVertex> v = DrawnVertices(Build());
  ASSERT_EQ(6u, v.size());
  // Bottom-left corner (-1, -0.5) turned a quarter to (0.5, -1), moved by (1, 0).
  ExpectAt({175, 100}, v[0].position);
  // The sprite is the right half of its texture, so u runs from 0.5 to 1. v grows downwards, which
  // puts 1 at the bottom edge.
  ExpectAt({0.5f, 1}, v[0].uv);
  // Top-right corner (1, 0.5) turned to (-0.5, 1).
  ExpectAt({125, 0}, v[2].position);
  ExpectAt({1, 0}, v[2].uv);
  EXPECT_EQ(&texture, list.commands()[0].texture);
}

TEST_F(WorldRenderers, ASpriteIsPlacedByItsPivotAndTinted) {
  auto* r = MakeRenderer<SpriteRenderer>("Ball");
  // The bottom-left corner becomes the pivot, so the one-unit sprite extends right and up from the
  // object.
  sprite.pivot = {0, 0};
  r->sprite = &sprite;
  r->color = Color(1, 0, 0, 0.5f);
  std::vector<DrawVertex> v = DrawnVertices(Build());
  ASSERT_EQ(6u, v.size());
  ExpectAt({100, 50}, v[0].position);  // the pivot sits on the object
  ExpectAt({150, 0}, v[2].position);
  // An alpha of 0.5 is 127.5 out of 255 and rounds up to 128.
  EXPECT_EQ((DrawColor{255, 0, 0, 128}), v[0].color);
}

TEST_F(WorldRenderers, FlippingMirrorsThePictureAboutThePivot) {
  auto* r = MakeRenderer<SpriteRenderer>("Face");
  r->sprite = &sprite;
  // Flipping moves the corners and leaves the order of texture coordinates alone: vertex 0 keeps
  // (0.5, 1) while its position goes from x 75 to x 125.
  r->flipX = true;
  std::vector<DrawVertex> v = DrawnVertices(Build());
  ASSERT_EQ(6u, v.size());
  // The region's left edge is now drawn on the right.
  ExpectAt({0.5f, 1}, v[0].uv);
  ExpectAt({125, 75}, v[0].position);
  r->flipX = false;
  r->flipY = true;
  v = DrawnVertices(Build());
  ExpectAt({0.5f, 1}, v[0].uv);
  ExpectAt({75, 25}, v[0].position);
}

TEST_F(WorldRenderers, ATiledSpriteRepeatsOverItsAreaAndCutsTheLastTile) {
  auto* r = MakeRenderer<SpriteRenderer>("Floor");
  r->sprite = &sprite;  // one unit square, pivot in the middle
  r->drawMode = SpriteRenderer::DrawMode::Tiled;
  // Centred on the pivot, the area spans x -1.25 to 1.25, or pixels 37.5 to 162.5. Each tile is
  // its own quad because the sprite fills only half of its texture, so repeating the texture
  // itself would bring in the other half.
  r->size = {2.5f, 1};
  std::vector<DrawVertex> v = DrawnVertices(Build());
  ASSERT_EQ(18u, v.size()) << "two whole tiles and one half tile";
  ExpectAt({37.5f, 75}, v[0].position);
  ExpectAt({87.5f, 25}, v[2].position);
  ExpectAt({1, 0}, v[2].uv);
  ExpectAt({137.5f, 75}, v[12].position);
  ExpectAt({162.5f, 25}, v[14].position);
  ExpectAt({0.75f, 0}, v[14].uv);  // the cut tile shows the left half of the picture
}

TEST_F(WorldRenderers, NothingIsDrawnWithoutASpriteOrOutsideTheView) {
  MakeRenderer<SpriteRenderer>("Empty");
  auto* far = MakeRenderer<SpriteRenderer>("Far", {50, 0, 0});
  far->sprite = &sprite;
  EXPECT_EQ(0u, Build().triangleCount());
  // The view ends at x = 2 and the sprite's left edge lies at 1.7. The test for visibility must
  // therefore use the sprite's extent, not its centre, and it keeps the quad whole.
  far->transform()->SetPosition({2.2f, 0, 0});  // its left half pokes into the view
  EXPECT_EQ(2u, Build().triangleCount());
}

TEST_F(WorldRenderers, SortingLayersThenOrdersDecideWhatIsOnTop) {
  // The position in this list is the layer's rank, so Front covers Default whatever the order
  // within the layers.
  render->sortingLayers = {"Default", "Front"};
  struct Row {
    const char* layer;
    int order;
    uint8_t tag;
  };
  const Row rows[] = {
      {"Front", 0, 1}, {"Default", 5, 2}, {"Default", 5, 3}, {"Default", -1, 4}, {"Unknown", 0, 5}};
  for (const Row& row : rows) {
    auto* r = MakeRenderer<SpriteRenderer>(row.layer);
    r->sprite = &sprite;
    r->sortingLayerName = row.layer;
    r->sortingOrder = row.order;
    // The red channel carries the row's tag into the vertices, which lets the drawing order be
    // read back from the list.
    r->color = Color(row.tag / 255.0f, 0, 0);
  }
  std::vector<DrawVertex> v = DrawnVertices(Build());
  std::vector<int> tags;
  for (size_t i = 0; i < v.size(); i += 6) tags.push_back(v[i].color.r);
  // The unknown layer ranks with Default, so its order 0 falls between -1 and 5. Rows 2 and 3 have
  // equal keys and keep the order in which they were created.
  EXPECT_EQ((std::vector<int>{4, 5, 2, 3, 1}), tags);
}

TEST_F(WorldRenderers, EveryWorldCameraDrawsInDepthOrderAndOverlaysDrawNone) {
  Camera* second = MakeCamera("Second", {0, 0}, 2);
  second->depth = -1;
  Camera* overlay = MakeCamera("Overlay", {0, 0}, 1);
  overlay->overlay = true;
  auto* r = MakeRenderer<SpriteRenderer>("Ball");
  r->sprite = &sprite;
  std::vector<DrawVertex> v = DrawnVertices(Build());
  // One quad for each of the two world cameras; a drawing overlay camera would make it 18.
  ASSERT_EQ(12u, v.size());
  // The deeper camera, twice as wide a view, draws first.
  EXPECT_NEAR(25, v[2].position.x - v[0].position.x, 1e-3f);
  EXPECT_NEAR(50, v[8].position.x - v[6].position.x, 1e-3f);
}

TEST_F(WorldRenderers, ALineHasItsWidthsAndGradientAlongItsLength) {
  auto* line = MakeRenderer<LineRenderer>("Chain");
  line->positions = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}};
  line->startWidth = 0.2f;
  line->endWidth = 0.6f;
  line->colorGradient = RedToBlue();
  std::vector<DrawVertex> v = DrawnVertices(Build());
  ASSERT_EQ(12u, v.size());  // one quad per segment
  // Quad corners: left at the start, left at the end, right at the end, right at the start.
  EXPECT_NEAR(10, glm::distance(v[0].position, v[5].position), 1e-3f);
  // The middle point is halfway along, where the width is 0.4 units, or 20 pixels.
  EXPECT_NEAR(20, glm::distance(v[1].position, v[2].position), 1e-3f);
  EXPECT_NEAR(30, glm::distance(v[7].position, v[8].position), 1e-3f);
  EXPECT_EQ((DrawColor{255, 0, 0, 255}), v[0].color);
  EXPECT_EQ((DrawColor{128, 0, 128, 255}), v[1].color);
  EXPECT_EQ((DrawColor{0, 0, 255, 255}), v[7].color);
  ExpectAt({50, 50}, (v[0].position + v[5].position) / 2.0f);

  // Curve keys are place first, then value, the reverse of gradient keys. The curve multiplies the
  // width, so the end shrinks from 0.6 to 0.3 units, or 15 pixels.
  line->widthCurve = Curve({{0, 1}, {1, 0.5f}});
  v = DrawnVertices(Build());
  EXPECT_NEAR(15, glm::distance(v[7].position, v[8].position), 1e-3f);
}

TEST_F(WorldRenderers, ALocalLineMovesWithItsObject) {
  auto* line = MakeRenderer<LineRenderer>("Chain", {0.5f, 0, 0});
  line->transform()->SetLocalScale({2, 2, 1});
  line->positions = {{0, 0, 0}, {0.25f, 0, 0}};
  // Points now pass through the object's transform: 0.25 scaled by 2 and moved by 0.5 gives x = 1,
  // pixel 150.
  line->useWorldSpace = false;
  std::vector<DrawVertex> v = DrawnVertices(Build());
  ASSERT_EQ(6u, v.size());
  ExpectAt({125, 50}, (v[0].position + v[5].position) / 2.0f);
  ExpectAt({150, 50}, (v[1].position + v[2].position) / 2.0f);
}

TEST_F(WorldRenderers, ATiledTextureRepeatsOncePerUnitWithCoordinatesInRange) {
  Material material{"chain", &texture, Color::White()};
  auto* line = MakeRenderer<LineRenderer>("Chain");
  line->positions = {{-1.25f, 0, 0}, {1.25f, 0, 0}};
  line->material = &material;
  // The 2.5-unit line is split at whole units so that each piece restarts at u = 0 and no
  // coordinate leaves 0..1. The last piece is half a unit long and ends at u = 0.5.
  line->textureMode = LineTextureMode::Tile;
  std::vector<DrawVertex> v = DrawnVertices(Build());
  ASSERT_EQ(18u, v.size());  // pieces of 1, 1 and 0.5 units
  for (const DrawVertex& vertex : v) {
    EXPECT_GE(vertex.uv.x, 0);
    EXPECT_LE(vertex.uv.x, 1);
  }
  EXPECT_NEAR(50, v[1].position.x - v[0].position.x, 1e-3f);
  EXPECT_NEAR(0.5f, v[13].uv.x, 1e-4f);
  EXPECT_EQ(&texture, list.commands()[0].texture);

  // Stretching lays the texture once over the whole line, so a single quad is enough.
  line->textureMode = LineTextureMode::Stretch;
  v = DrawnVertices(Build());
  ASSERT_EQ(6u, v.size());
  EXPECT_FLOAT_EQ(0, v[0].uv.x);
  EXPECT_FLOAT_EQ(1, v[1].uv.x);
}

TEST_F(WorldRenderers, AnAbsurdlyLongTiledSegmentIsStretchedNotCutIntoMillions) {
  Material material{"chain", &texture, Color::White()};
  auto* line = MakeRenderer<LineRenderer>("Chain");
  // Tiling this would take about a million quads, so the segment falls back to a single one.
  line->positions = {{-1, 0, 0}, {1e6f, 0, 0}};
  line->material = &material;
  line->textureMode = LineTextureMode::Tile;
  EXPECT_EQ(2u, Build().triangleCount());
}

TEST_F(WorldRenderers, AMaterialTintsTheLine) {
  // A material without a texture still tints; the command then carries a null texture.
  Material material{"tint", nullptr, Color(1, 0.5f, 1, 1)};
  auto* line = MakeRenderer<LineRenderer>("Chain");
  line->positions = {{-1, 0, 0}, {1, 0, 0}};
  line->material = &material;
  std::vector<DrawVertex> v = DrawnVertices(Build());
  ASSERT_FALSE(v.empty());
  EXPECT_EQ((DrawColor{255, 128, 255, 255}), v[0].color);
  EXPECT_EQ(nullptr, list.commands()[0].texture);
}

TEST_F(WorldRenderers, ALineWithPointsOnTopOfEachOtherStillDraws) {
  auto* line = MakeRenderer<LineRenderer>("Chain");
  // Segments of zero length have no direction to widen across, so they add nothing; only the one
  // from 0 to 1 is drawn.
  line->positions = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  EXPECT_EQ(2u, Build().triangleCount());
  line->positions = {{0, 0, 0}, {0, 0, 0}};  // a collapsed chain draws nothing
  EXPECT_EQ(0u, Build().triangleCount());
}

TEST_F(WorldRenderers, TheRenderStepDrawsOncePerFrameWithTheFirstCamerasBackground) {
  RecordingRenderer backend;
  render->SetRenderer(&backend);
  Camera* back = MakeCamera("Back", {0, 0}, 1);
  // The lowest depth draws first, so this camera, though created after the fixture's, supplies the
  // background.
  back->depth = -5;
  back->backgroundColor = Color::Green();
  auto* r = MakeRenderer<SpriteRenderer>("Ball");
  r->sprite = &sprite;
  world.StepFrames(3);
  EXPECT_EQ(3, backend.draws);
  EXPECT_EQ(3, backend.presents);
  ASSERT_EQ(3u, backend.clears.size());
  EXPECT_EQ(Color::Green(), backend.clears[0]);
  EXPECT_EQ(4u, backend.triangles);  // both cameras draw the ball
  // With clearing switched off on the first camera, the frame still begins with a colour, which is
  // black.
  back->clearColor = false;
  world.StepFrames(1);
  EXPECT_EQ(Color::Black(), backend.clears.back());
}

TEST_F(WorldRenderers, HeadlessTheRenderStepBuildsNothing) {
  auto* r = MakeRenderer<SpriteRenderer>("Ball");
  r->sprite = &sprite;
  // Frames do run here, but with no renderer set the step leaves the list empty, unlike a direct
  // call to Build().
  world.StepFrames(2);
  EXPECT_TRUE(render->drawList().commands().empty());
  EXPECT_TRUE(render->drawList().vertices().empty());
}

TEST_F(RenderFixture, InterfaceCanvasesFindTheirCameraFromTheFirstFrame) {
  auto* ui = world.OwnService(std::make_unique<UiSystem>());
  Camera* overlay = MakeCamera("Overlay", {6, 2}, 8);
  CanvasCameraView view;
  // Before the first frame there is no camera view to find, even though the camera already exists.
  EXPECT_FALSE(ui->ResolveCamera(overlay->gameObject(), &view));
  world.StepFrames(1);  // headless: no renderer needed
  ASSERT_TRUE(ui->ResolveCamera(overlay->gameObject(), &view));
  // The view takes its centre from the camera object's position and its half-height from the
  // orthographic size.
  EXPECT_EQ(Vec2(6, 2), view.center);
  EXPECT_FLOAT_EQ(8, view.halfHeight);
}

}  // namespace
