// Drawing costs at 1280x720. One frame of the demo scene (sprites, a thick
// gradient line, a trail, particles, interface pictures and texts in
// English and Chinese): drawn by the software renderer offscreen, its draw
// list alone, and the same frame headless as the floor. Then a brawl-sized
// world: 30 fighters with chains, balls and trails among 300 knives.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/BenchOptions.h"
#include "bench/OffscreenBackends.h"
#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Runtime.h"
#include "sdl/SdlFontMetrics.h"
#include "sdl/SdlRenderer.h"

using namespace engine;

namespace {

// Times frames and draw lists for two worlds, the demo scene and a made-up brawl, at one screen
// size. StartDemo loads and warms up the demo for three benchmarks, which differ in the backends
// they pass and in whether they run a whole frame or just BuildDrawList. BrawlWorld assembles its
// world by hand, without Runtime, and its Move has to be called before a frame or draw list to
// keep the chains and balls in motion. Comparing the whole frame with the list alone shows how
// much goes to drawing.
constexpr int kWidth = 1280, kHeight = 720;

RuntimeOptions DemoOptions(RunMode mode) {
  RuntimeOptions o = BenchOptions(mode, 1);
  o.screenWidth = kWidth;
  o.screenHeight = kHeight;
  return o;
}

// The demo scene with the given backends, warmed up so that pictures,
// glyph runs and particles are in their steady state; null on failure.
std::unique_ptr<Runtime> StartDemo(benchmark::State& state, RunMode mode,
                                   RuntimeBackends backends) {
  auto runtime = std::make_unique<Runtime>(DemoOptions(mode), backends);
  std::string error;
  if (!runtime->LoadScene("demo", &error)) {
    state.SkipWithError(("cannot load the demo scene: " + error).c_str());
    return nullptr;
  }
  for (int i = 0; i < 60; ++i) runtime->Frame();
  return runtime;
}

void BM_DemoFrameOffscreen(benchmark::State& state) {
  OffscreenBackends offscreen(kWidth, kHeight);
  if (!offscreen.renderer) return state.SkipWithError(offscreen.error.c_str());
  auto runtime = StartDemo(state, RunMode::Offscreen, offscreen.backends);
  if (!runtime) return;
  for (auto _ : state) runtime->Frame();
  // The list left by the last frame, so the counters describe a single frame and not a sum.
  const DrawList& list = runtime->world().Service<RenderSystem>()->drawList();
  state.counters["triangles"] = double(list.triangleCount());
  state.counters["commands"] = double(list.commands().size());
}
BENCHMARK(BM_DemoFrameOffscreen)->Unit(benchmark::kMillisecond);

void BM_DemoDrawListOnly(benchmark::State& state) {
  SdlFontMetrics fonts;
  RuntimeBackends backends;
  // There is no renderer in this run, but the demo contains texts, so the glyph metrics are still
  // supplied.
  backends.fonts = &fonts;
  auto runtime = StartDemo(state, RunMode::Headless, backends);
  if (!runtime) return;
  World& world = runtime->world();
  RenderSystem* render = world.Service<RenderSystem>();
  // Kept outside the loop, so its storage can be used again from one build to the next.
  DrawList list;
  for (auto _ : state) {
    render->BuildDrawList(world, list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
}
BENCHMARK(BM_DemoDrawListOnly)->Unit(benchmark::kMicrosecond);

void BM_DemoFrameHeadless(benchmark::State& state) {
  auto runtime = StartDemo(state, RunMode::Headless, {});
  if (!runtime) return;
  for (auto _ : state) runtime->Frame();
}
BENCHMARK(BM_DemoFrameHeadless)->Unit(benchmark::kMicrosecond);

// The brawl's drawables on the demo atlas, seen by a camera 20 units high.
class BrawlWorld {
 public:
  static constexpr int kFighters = 30, kJoints = 12, kKnives = 300;

  explicit BrawlWorld(IRenderer* renderer) {
    world.MakeCurrent();
    world.device().SetScreen(kWidth, kHeight);
    render = world.OwnService(std::make_unique<RenderSystem>());
    // May be null: BM_BrawlDrawListOnly passes no renderer and builds the list without running a
    // frame.
    render->SetRenderer(renderer);
    world.CreateScene("brawl");
    // The sprites and the chain material below take the address of atlas, and the components take
    // the addresses of those, so a BrawlWorld must stay where it was built.
    atlas = {"atlas", std::string(RB_CONTENT_DIR) + "/demo/demo_atlas.png", 256, 256};
    face = {"face", &atlas, 64, 0, 128, 128, {0.5f, 0.5f}, 128};
    ball = {"ball", &atlas, 0, 0, 64, 64, {0.5f, 0.5f}, 100};
    knife = {"knife", &atlas, 192, 0, 32, 96, {0.5f, 0.5f}, 200};
    chain = {"chain", &atlas, Color::White()};

    SceneObject* camera = world.scene().CreateObject("Camera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>()->orthographicSize = 10;
    for (int i = 0; i < kKnives; ++i) {
      SceneObject* o = world.scene().CreateObject("Knife");
      // Ten rows of thirty, 2 units apart: knife 47 lands at (2, -7), and the next line turns it
      // by 47 * 37 % 360 = 299 degrees.
      o->transform()->SetPosition({float(i % 30) - 15, float(i / 30) * 2 - 9, 0});
      o->transform()->SetEulerAngles({0, 0, float(i * 37 % 360)});
      o->AddComponent<SpriteRenderer>()->sprite = &knife;
    }
    for (int f = 0; f < kFighters; ++f) AddFighter(f);
    auto* sparks = world.scene().CreateObject("Sparks")->AddComponent<ParticleSystem>();
    // With a lifetime of one second, 200 a second settles at about 200 live particles.
    sparks->rateOverTime = 200;
    sparks->startLifetime = 1;
    sparks->sprite = &ball;
  }

  // Swings every chain a little, as fighters move each frame.
  void Move(int frame) {
    for (size_t f = 0; f < chains.size(); ++f) {
      Vec3 base = chains[f]->transform()->position();
      for (int j = 0; j < kJoints; ++j) {
        // The wave advances 0.1 radians per frame and 0.5 per joint, and the fighter's index
        // shifts it so that the chains do not swing in step.
        float swing = std::sin(float(frame) * 0.1f + float(j) * 0.5f + float(f));
        chains[f]->SetPosition(j, base + Vec3(float(j) * 0.4f, swing * 0.5f, 0));
      }
      // Joints are 0.4 apart, so the last one, joint 11, lies at 4.4 and the ball one spacing
      // further at 4.8. The ball is a child of the body but is placed from base, in the same
      // coordinates as the body's own position.
      balls[f]->SetPosition(base + Vec3(kJoints * 0.4f, std::sin(float(frame) * 0.1f), 0));
    }
  }

  World world;
  RenderSystem* render = nullptr;

 private:
  void AddFighter(int f) {
    // Rows of six, 5 units apart across and 4 up: fighter 13 stands at (-9, 0). The rightmost
    // column is at 11, so its balls reach 15.8 and stay within the camera's half width of about
    // 17.8.
    Vec3 at{float(f % 6) * 5 - 14, float(f / 6) * 4 - 8, 0};
    SceneObject* body = world.scene().CreateObject("Fighter");
    body->transform()->SetPosition(at);
    body->AddComponent<SpriteRenderer>()->sprite = &face;
    auto* line = body->AddComponent<LineRenderer>();
    // The points have to exist before Move sets them by index, from 0 to kJoints - 1.
    line->SetPositionCount(kJoints);
    line->startWidth = 0.3f;
    line->endWidth = 0.1f;
    // The colour runs from red at the start to yellow at the end, and the single alpha key keeps
    // the line opaque.
    line->colorGradient = Gradient({{Color::Red(), 0}, {Color::Yellow(), 1}}, {{1, 0}});
    line->material = &chain;
    line->textureMode = LineTextureMode::Tile;
    chains.push_back(line);
    SceneObject* b = world.scene().CreateObject("Ball", body);
    b->AddComponent<SpriteRenderer>()->sprite = &ball;
    auto* trail = b->AddComponent<TrailRenderer>();
    // At 60 frames a second a trail covers about the last 18 frames, which the 60 warm-up frames
    // are enough to fill.
    trail->time = 0.3f;
    // Added once per fighter, just like chains, so index f means the same fighter in both lists,
    // as Move relies on.
    balls.push_back(b->transform());
  }

  Texture atlas;
  Sprite face, ball, knife;
  Material chain;
  std::vector<LineRenderer*> chains;
  std::vector<Transform*> balls;
};

void BM_BrawlFrameOffscreen(benchmark::State& state) {
  std::string error;
  // Created before brawl and so destroyed after it, because the render system holds a plain
  // pointer to it.
  auto renderer = SdlRenderer::Offscreen(kWidth, kHeight, &error);
  if (!renderer) return state.SkipWithError(error.c_str());
  BrawlWorld brawl(renderer.get());
  int frame = 0;
  // Warms up for one second of game time, so that trails and particles have filled before timing
  // starts. The timed loop carries on from the same counter, so the motion does not start over.
  for (; frame < 60; ++frame) {
    brawl.Move(frame);
    brawl.world.Frame(1.0f / 60);
  }
  for (auto _ : state) {
    brawl.Move(++frame);
    brawl.world.Frame(1.0f / 60);
  }
  state.counters["triangles"] = double(brawl.render->drawList().triangleCount());
}
BENCHMARK(BM_BrawlFrameOffscreen)->Unit(benchmark::kMillisecond);

void BM_BrawlDrawListOnly(benchmark::State& state) {
  BrawlWorld brawl(nullptr);
  DrawList list;
  int frame = 0;
  for (auto _ : state) {
    // No world frame runs here, so time stands still for the particles and trails; the chains and
    // balls are all that moves between builds.
    brawl.Move(++frame);
    brawl.render->BuildDrawList(brawl.world, list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["triangles"] = double(list.triangleCount());
}
BENCHMARK(BM_BrawlDrawListOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
