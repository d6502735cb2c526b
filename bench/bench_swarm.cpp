// A frame of the swarm run on its own map with its waves stacked until 8, 24
// or 48 wave fighters chase the player, against Box2D alone stepping the
// same bodies. Aim: the frame grows no faster than the crowd, and a frame
// of 48 stays under 2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/BenchOptions.h"
#include "bench/KeepStanding.h"
#include "bench/RestingFloor.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/modes/BugMode.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/PlayerController.h"

namespace {

struct Swarm {
  std::unique_ptr<engine::Runtime> runtime;
  GameManager_0* manager = nullptr;
  BugMode* mode = nullptr;

  int32_t Alive() const {
    int32_t alive = 0;
    for (UnitController* unit : manager->UnitRank)
      if (unit != manager->playerController && unit->Hp > 0) ++alive;
    return alive;
  }

  // Nobody dies, so every measured frame carries the same crowd.
  void Frame() {
    KeepEveryoneStanding(*manager);
    runtime->Frame();
  }

  // Still the gathered crowd in the middle of its round.
  bool Kept(int32_t enemies) const {
    return manager->gameState == GameManager_0::GameState::Gaming && Alive() == enemies;
  }

  bool Build(int32_t enemies) {
    PlayerData_0::ResetInstance();
    runtime = std::make_unique<engine::Runtime>(BenchOptions());
    RegisterGameComponents(runtime->world().registry());
    std::string error;
    if (!runtime->LoadScene("Main", &error)) return false;
    runtime->Frame();  // start-up: the menu
    manager = GameManager_0::Instance;
    if (!manager) return false;
    manager->SelectMapButton(manager->GetIndexByMapName("6"));
    mode = dynamic_cast<BugMode*>(manager->Map.MapGameMode);
    if (!mode) return false;
    // Eight to a wave, and the waves far enough apart to count them in whole.
    manager->Items.GetNumber("_6_Round").intNumber = 6;
    mode->MixWaveTime = 30;
    manager->StartGame();
    for (int frame = 0; frame < 200 * 60 && Alive() < enemies; ++frame) {
      // The round's three waves come again and again: they stack up.
      if (mode->waveTimes == 3) {
        mode->waveTimes = 0;
        mode->roundTime = 0;
      }
      Frame();
    }
    mode->waveTimes = 3;                   // no more waves
    for (int i = 0; i < 60; ++i) Frame();  // the last fighters of the wave come in
    return Kept(enemies);
  }
};

void BM_SwarmFrame(benchmark::State& state) {
  Swarm swarm;
  const auto enemies = static_cast<int32_t>(state.range(0));
  if (!swarm.Build(enemies)) {
    state.SkipWithError("the swarm did not gather");
    return;
  }
  size_t allocations = AllocationCount();
  for (auto _ : state) swarm.Frame();
  if (!swarm.Kept(enemies)) state.SkipWithError("the swarm's round ended while it was measured");
  state.counters["allocs"] = benchmark::Counter(double(AllocationCount() - allocations),
                                                benchmark::Counter::kAvgIterations);
  state.counters["alive"] = swarm.Alive();
  PlayerData_0::ResetInstance();
}
BENCHMARK(BM_SwarmFrame)->Arg(8)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);

// The resting floor under the same crowd.
void BM_SwarmRestingFloor(benchmark::State& state) {
  Swarm swarm;
  if (!swarm.Build(static_cast<int32_t>(state.range(0)))) {
    state.SkipWithError("the swarm did not gather");
    return;
  }
  MeasureRestingFloor(state, swarm.runtime->world());
  PlayerData_0::ResetInstance();
}
BENCHMARK(BM_SwarmRestingFloor)->Arg(8)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
