// One whole frame of a round the game manager drives: every fighter's Life,
// chain and ball, the enemies' AI with rank rows and off-screen markers, the
// interface and the physics, for a brawl of 10 and a crowd of 30 fighters
// with 96 knives loose at the start, against Box2D alone stepping the same
// bodies: once with the crowd left to itself and once moved along the path
// the round took.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/AllocationCounter.h"
#include "bench/BenchOptions.h"
#include "bench/RestingFloor.h"
#include "bench/StepRecorder.h"
#include "engine/content/LoadReport.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/CollectionController.h"
#include "tests/game/flow/ScriptedMode.h"

namespace {

constexpr int kLooseKnives = 96;
// The round moves on while it is measured (knives are picked up and carried),
// so every build plays the same frames: a faster one must not be timed on
// later, busier ones.
constexpr int kMeasuredFrames = 1500;

struct Round {
  engine::Runtime runtime{BenchOptions()};
  GameManager_0* manager = nullptr;

  bool Build(int fighters) {
    PlayerData_0::ResetInstance();
    engine::World& world = runtime.world();
    RegisterGameComponents(world.registry());
    world.registry().Register<ScriptedMode>();
    world.CreateScene("RoundBench");
    engine::LoadReport report;
    if (!engine::SceneLoader::Load(world, world.scene(),
                                   RB_CONTENT_DIR "/../tests/game/flow/FlowArena.json", report))
      return false;
    engine::SceneObject* managerObject = world.scene().Find("GameManager");
    engine::SceneObject* modeObject = world.scene().Find("Modes");
    manager = managerObject ? managerObject->GetComponent<GameManager_0>() : nullptr;
    auto* mode = modeObject ? modeObject->GetComponent<ScriptedMode>() : nullptr;
    if (!manager || !mode) return false;
    runtime.Frame();  // start-up: the menu
    mode->EnemyCount = fighters - 1;
    mode->LooseKnives = kLooseKnives;
    manager->StartGame();
    // Nobody dies, so every measured frame carries the same crowd.
    for (UnitController* unit : manager->UnitRank) unit->isInvincible = true;
    return true;
  }

  void Frame() {
    manager->CountDownTime = 150;
    runtime.Frame();
  }

  // Builds the benchmark's crowd and plays the given frames; false, with the
  // benchmark skipped, when the scene does not load.
  bool Start(benchmark::State& state, int frames) {
    if (!Build(static_cast<int>(state.range(0)))) {
      state.SkipWithError("the round's scene did not load");
      return false;
    }
    for (int i = 0; i < frames; ++i) Frame();
    return true;
  }
};

// Frames for the crowd and its knives to settle before anything is measured.
constexpr int kSettleFrames = 10;

// Plays the measured frames and counts what they allocate.
void MeasureFrames(benchmark::State& state, Round& round) {
  const size_t allocations = AllocationCount();
  for (auto _ : state) round.Frame();
  state.counters["allocs"] = benchmark::Counter(double(AllocationCount() - allocations),
                                                benchmark::Counter::kAvgIterations);
}

void BM_RoundFrame(benchmark::State& state) {
  Round round;
  if (!round.Start(state, kSettleFrames)) return;
  MeasureFrames(state, round);
  const auto& rank = round.manager->UnitRank;
  state.counters["fighters"] = static_cast<double>(rank.size());
  state.counters["alive"] = static_cast<double>(round.manager->ServivecCount);
  state.counters["loose"] = static_cast<double>(
      std::count_if(CollectionController::AllActiveCollection.begin(),
                    CollectionController::AllActiveCollection.end(),
                    [](const CollectionController* c) { return c->Keeper == nullptr; }));
  PlayerData_0::ResetInstance();
}
BENCHMARK(BM_RoundFrame)
    ->Arg(10)
    ->Arg(30)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// What a round allocates once it has run a while: the pools of task states
// and frames and the lists of carried knives and contacts grow to their
// high-water marks in the first thousands of frames (which BM_RoundFrame's
// figure includes), and then the frame should allocate nothing.
constexpr int kWarmUpFrames = 4500;

void BM_RoundAllocationsAfterWarmUp(benchmark::State& state) {
  Round round;
  if (!round.Start(state, kWarmUpFrames)) return;
  MeasureFrames(state, round);
  PlayerData_0::ResetInstance();
}
BENCHMARK(BM_RoundAllocationsAfterWarmUp)
    ->Arg(10)
    ->Arg(30)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// The resting floor under the same crowd.
void BM_RoundRestingFloor(benchmark::State& state) {
  Round round;
  if (!round.Start(state, kSettleFrames)) return;
  MeasureRestingFloor(state, round.runtime.world());
  PlayerData_0::ResetInstance();
}
BENCHMARK(BM_RoundRestingFloor)
    ->Arg(10)
    ->Arg(30)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// The floor of a moving crowd: the round's bodies put where the round's
// steps left them, one step after another, with Box2D's step in between and
// no game or engine code. What a round frame spends above this is ours.
void BM_RoundPhysicsReplay(benchmark::State& state) {
  Round round;
  if (!round.Start(state, kSettleFrames)) return;
  engine::World& world = round.runtime.world();
  auto* physics = world.Service<engine::PhysicsWorld>();
  StepRecorder recorder(physics->box2d());
  world.AddSystem(&recorder);
  recorder.recording = true;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    recorder.NewFrame();
    round.Frame();
  }
  world.RemoveSystem(&recorder);
  // The invincible crowd keeps every body.
  if (!recorder.SameBodies()) {
    state.SkipWithError("the round made or destroyed bodies while recorded");
    return;
  }
  size_t frame = 0;
  for (auto _ : state)
    recorder.Replay(frame++, world.time().fixedDeltaTime, physics->velocityIterations,
                    physics->positionIterations);
  PlayerData_0::ResetInstance();
}
BENCHMARK(BM_RoundPhysicsReplay)
    ->Arg(10)
    ->Arg(30)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
