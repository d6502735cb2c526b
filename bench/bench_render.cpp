// One frame of the demo scene (sprites, a thick gradient line, a trail,
// particles, interface pictures and texts in English and Chinese) at
// 1280x720: drawn by the software renderer offscreen, its draw list alone,
// and the same frame headless as the floor.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "sdl/SdlFontMetrics.h"
#include "sdl/SdlRenderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

RuntimeOptions DemoOptions(RunMode mode) {
  RuntimeOptions o;
  o.mode = mode;
  o.seed = 1;
  o.contentRoot = RB_CONTENT_DIR;
  o.generatedRoot = RB_GENERATED_DIR;
  o.settings = SettingsBackend::Memory;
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
  std::string error;
  auto renderer = SdlRenderer::Offscreen(kWidth, kHeight, &error);
  if (!renderer) return state.SkipWithError(error.c_str());
  SdlFontMetrics fonts;
  RuntimeBackends backends;
  backends.renderer = renderer.get();
  backends.fonts = &fonts;
  auto runtime = StartDemo(state, RunMode::Offscreen, backends);
  if (!runtime) return;
  for (auto _ : state) runtime->Frame();
  const DrawList& list = runtime->world().Service<RenderSystem>()->drawList();
  state.counters["triangles"] = double(list.triangleCount());
  state.counters["commands"] = double(list.commands().size());
}
BENCHMARK(BM_DemoFrameOffscreen)->Unit(benchmark::kMillisecond);

void BM_DemoDrawListOnly(benchmark::State& state) {
  SdlFontMetrics fonts;
  RuntimeBackends backends;
  backends.fonts = &fonts;
  auto runtime = StartDemo(state, RunMode::Headless, backends);
  if (!runtime) return;
  World& world = runtime->world();
  RenderSystem* render = world.Service<RenderSystem>();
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

}  // namespace
