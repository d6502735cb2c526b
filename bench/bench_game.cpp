// The whole game at its own content: how long the game scene takes to load
// (aim: under 300 ms), and how much memory a brawl of ten fighters needs at
// its peak (aim: under 150 MB), drawn by the software renderer so that every
// picture on screen is decoded. The peak is the process's high-water mark,
// so read it from a run of that benchmark alone:
//   ringblade_bench --benchmark_filter=BM_TenFighterRoundPeakMemory
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchOptions.h"
#include "bench/OffscreenBackends.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/SimulatedPhoneHost.h"

namespace {

engine::RuntimeOptions GameOptions() {
  engine::RuntimeOptions o = BenchOptions();
  o.host = engine::HostKind::SimulatedPhone;
  return o;
}

// The engine assembled and the game scene loaded, as the runner starts.
std::unique_ptr<engine::Runtime> LoadGame(engine::RuntimeOptions options = GameOptions(),
                                          engine::RuntimeBackends backends = {}) {
  PlayerData_0::ResetInstance();
  backends.phoneHost = &SimulatedPhoneHost::ForRun;
  auto runtime = std::make_unique<engine::Runtime>(options, backends);
  RegisterGameComponents(runtime->world().registry());
  std::string error;
  if (!runtime->LoadScene("Main", &error)) return nullptr;
  return runtime;
}

// A value in kB from /proc/self/status ("VmHWM", "VmRSS"), 0 when unknown.
double StatusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1));
  return 0;
}

void BM_LoadGameScene(benchmark::State& state) {
  for (auto _ : state) {
    auto runtime = LoadGame();
    if (!runtime) {
      state.SkipWithError("the game scene did not load");
      return;
    }
    benchmark::DoNotOptimize(runtime.get());
    state.PauseTiming();  // tearing down is not loading
    runtime.reset();
    state.ResumeTiming();
  }
  PlayerData_0::ResetInstance();
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

// One brawl at the rank that brings nine enemies, played for ten seconds of
// game time on a 1280x720 surface; the counters are the process's peak and
// current resident size.
void BM_TenFighterRoundPeakMemory(benchmark::State& state) {
  OffscreenBackends offscreen(1280, 720);
  if (!offscreen.renderer) return state.SkipWithError(offscreen.error.c_str());
  engine::RuntimeOptions options = GameOptions();
  options.mode = engine::RunMode::Offscreen;
  for (auto _ : state) {
    auto runtime = LoadGame(options, offscreen.backends);
    if (!runtime || !GameManager_0::Instance) {
      state.SkipWithError("the game scene did not load");
      return;
    }
    runtime->Frame();
    PlayerData_0::Instance().data.RankingNumber = 15;
    GameManager_0& manager = *GameManager_0::Instance;
    manager.StartGame();
    state.counters["fighters"] = static_cast<double>(manager.UnitRank.size());
    for (int frame = 0; frame < 60 * 10 && manager.gameState == GameManager_0::GameState::Gaming;
         ++frame)
      runtime->Frame();
    state.counters["peak_MB"] = StatusKb("VmHWM") / 1024;
    state.counters["resident_MB"] = StatusKb("VmRSS") / 1024;
  }
  PlayerData_0::ResetInstance();
}
BENCHMARK(BM_TenFighterRoundPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
