// The game as it runs: the start scene with the autoplay pressing its
// controls, one frame in the middle of a round at 1280x720 drawn by the
// software renderer offscreen or by the GPU renderer in a window, and the
// same frame headless as its floor.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/BenchOptions.h"
#include "bench/KeepStanding.h"
#include "bench/OffscreenBackends.h"
#include "bench/WindowBackends.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/units/UnitController.h"

using namespace engine;

namespace {

// The autoplay taps through the daily gift and the menu into its first
// round; the measured frames start this far into the round. Every fighter
// of it is kept unhurt, so the frames stay mid-round whatever the
// autoplay's luck: a fall would measure the results screen instead.
constexpr int kMostFramesToTheRound = 3000;
constexpr int kIntoTheRound = 120;

bool InRound() {
  return GameManager_0::Instance &&
         GameManager_0::Instance->gameState == GameManager_0::GameState::Gaming;
}

// One frame of the round, nobody falling.
void RoundFrame(Runtime& runtime) {
  KeepEveryoneStanding(*GameManager_0::Instance);
  runtime.Frame();
}

std::unique_ptr<Runtime> StartRound(benchmark::State& state, RunMode mode,
                                    RuntimeBackends backends) {
  RuntimeOptions o = BenchOptions(mode, 3);
  o.launch.autoplay = true;
  auto runtime = std::make_unique<Runtime>(o, backends);
  RegisterGameComponents(runtime->world().registry());
  std::string error;
  if (!runtime->LoadScene("Main", &error)) {
    state.SkipWithError(("cannot load the start scene: " + error).c_str());
    return nullptr;
  }
  for (int i = 0; i < kMostFramesToTheRound && !InRound(); ++i) runtime->Frame();
  if (!InRound()) {
    state.SkipWithError("the autoplay never reached a round");
    return nullptr;
  }
  for (int i = 0; i < kIntoTheRound; ++i) RoundFrame(*runtime);
  return runtime;
}

// Plays the measured frames, counting what they allocate; fails when the
// round ended or a fighter fell meanwhile, as the frames would not be the
// round's.
void MeasureFrames(benchmark::State& state, Runtime& runtime) {
  const int living = LivingFighters(*GameManager_0::Instance);
  const size_t allocations = AllocationCount();
  for (auto _ : state) RoundFrame(runtime);
  state.counters["allocs"] = benchmark::Counter(double(AllocationCount() - allocations),
                                                benchmark::Counter::kAvgIterations);
  if (!InRound())
    state.SkipWithError("the round ended while it was measured");
  else if (LivingFighters(*GameManager_0::Instance) != living)
    state.SkipWithError("a fighter fell while the round was measured");
}

void BM_GameFrameOffscreen(benchmark::State& state) {
  OffscreenBackends offscreen(1280, 720);
  if (!offscreen.renderer) return state.SkipWithError(offscreen.error.c_str());
  auto runtime = StartRound(state, RunMode::Offscreen, offscreen.backends);
  if (!runtime) return;
  MeasureFrames(state, *runtime);
  const DrawList& list = runtime->world().Service<RenderSystem>()->drawList();
  state.counters["triangles"] = double(list.triangleCount());
}
BENCHMARK(BM_GameFrameOffscreen)->Unit(benchmark::kMillisecond)->Iterations(300);

// The same frame in a window (needs a display: run under xvfb-run where
// there is none); the renderer paces nothing, so this is the drawing alone.
void BM_GameFrameWindowed(benchmark::State& state) {
  WindowBackends window(1280, 720);
  if (!window.renderer) return state.SkipWithError(window.error.c_str());
  auto runtime = StartRound(state, RunMode::Windowed, window.backends);
  if (!runtime) return;
  MeasureFrames(state, *runtime);
}
BENCHMARK(BM_GameFrameWindowed)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_GameFrameHeadless(benchmark::State& state) {
  auto runtime = StartRound(state, RunMode::Headless, {});
  if (!runtime) return;
  MeasureFrames(state, *runtime);
}
BENCHMARK(BM_GameFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
