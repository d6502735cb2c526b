// One physics step plus one frame's Life of 10 fighters, each carrying 25
// knives, with 100 knives loose: the fighters' own cost on top of the
// physics, against Box2D alone moving the same bodies the same way.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchOptions.h"
#include "bench/StepRecorder.h"
#include "engine/content/LoadReport.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/foundation/PublicController.h"
#include "game/units/CollectionController.h"
#include "game/units/UnitController.h"

using engine::Vec3;

namespace {

constexpr int kFighters = 10;
constexpr int kCarried = 25;
constexpr int kLoose = 100;
// Equal to fixedStep in kArena; the fighters' frame and the plain Box2D loop both step by it,
// which keeps their times comparable.
constexpr float kStep = 0.02f;

// Two rows of five, 7 apart: fighter 7 starts at (0, 8).
Vec3 FighterStart(int i) {
  return {-14.0f + float(i % 5) * 7.0f, i < 5 ? -8.0f : 8.0f, 0};
}
// A 10 by 10 grid, 4 apart, from -18 to 18 on both axes: knife 37 lies at (10, -6).
Vec3 LooseAt(int i) {
  return {-18.0f + float(i % 10) * 4.0f, -18.0f + float(i / 10) * 4.0f, 0};
}
// A unit vector that turns 0.02 radians per step, so a fighter walks a full circle in about 314
// steps; the i term gives each one a different heading.
Vec3 Steering(int i, int t) {
  return {std::cos(float(i) + float(t) * 0.02f), std::sin(float(i) + float(t) * 0.02f), 0};
}

constexpr const char* kArena = R"({
  "settings": {"fixedStep": 0.02, "layers": ["Default", "FlyThing", "Wall"],
               "ignoreCollisions": [["FlyThing", "Default"], ["FlyThing", "FlyThing"]]},
  "include": ["Fighters.json"]
})";

// Drives the fighters by hand instead of through runtime.Frame(), so only the calls made in
// Frame() are timed. Build() must succeed before Frame() is of use, since it fills the fighters
// list.
struct FighterCrowd {
  engine::Runtime runtime{BenchOptions()};
  std::vector<UnitController*> fighters;

  engine::SceneObject* Copy(const char* templateName) {
    engine::Scene& scene = runtime.world().scene();
    engine::SceneObject* copy = scene.Instantiate(scene.Find(templateName));
    copy->SetActive(true);
    return copy;
  }

  bool Build() {
    engine::World& world = runtime.world();
    RegisterGameComponents(world.registry());
    world.CreateScene("UnitsBench");
    engine::LoadReport report;
    if (!engine::SceneLoader::LoadText(world, world.scene(), kArena,
                                       RB_CONTENT_DIR "/scenes/UnitsBench.json", report))
      return false;
    world.scene().CreateObject("PublicController")->AddComponent<PublicController>();
    for (int i = 0; i < kFighters; ++i) {
      auto* unit = Copy("Enemy")->GetComponentInChildren<UnitController>(true);
      unit->transform()->SetPosition(FighterStart(i));
      unit->UnitInitalize(1, 1, true);
      for (int k = 0; k < kCarried; ++k) {
        auto* knife = Copy("Knife")->GetComponent<CollectionController>();
        // Put at its fighter first, so it does not have to cross the arena to reach its ring.
        knife->transform()->SetPosition(FighterStart(i));
        knife->GetCollection(unit, 0, false);
      }
      fighters.push_back(unit);
    }
    // Loose knives keep meeting balls and bodies but are never picked up, so
    // every frame carries the same load.
    for (int i = 0; i < kLoose; ++i) {
      engine::SceneObject* knife = Copy("Knife");
      knife->transform()->SetPosition(LooseAt(i));
      knife->GetComponent<CollectionController>()->CanGain = false;
    }
    for (int t = 0; t < 30; ++t) Frame(t);  // the knives settle on their rings
    return true;
  }

  // The order is fixed-step life, physics, then per-frame life and steering. Move comes after the
  // step, so what it sets reaches the physics in the next call. t only picks the steering
  // direction.
  void Frame(int t) {
    engine::World& world = runtime.world();
    world.time().deltaTime = kStep;
    for (UnitController* unit : fighters)
      if (unit->Hp > 0) unit->FixedLife();
    world.Service<engine::PhysicsWorld>()->FixedStep(world, kStep);
    for (size_t i = 0; i < fighters.size(); ++i) {
      UnitController* unit = fighters[i];
      // Tested again because Hp may have dropped since the first loop.
      if (unit->Hp <= 0) continue;
      unit->Life();
      unit->Move(Steering(int(i), t));
    }
  }
};

void BM_FightersStepAndLife(benchmark::State& state) {
  FighterCrowd crowd;
  if (!crowd.Build()) {
    state.SkipWithError("the fighters' scene did not load");
    return;
  }
  // Build() has played steps 0 to 29, so the steering carries on without a jump.
  int t = 30;
  for (auto _ : state) crowd.Frame(t++);
  int carried = 0;
  for (UnitController* unit : crowd.fighters) carried += unit->KnifeCount();
  state.counters["carried"] = carried;
}
BENCHMARK(BM_FightersStepAndLife);

// The floor: the same crowd's bodies moved by Box2D alone along the path its
// frames took (each body put where a frame's step left it, then Box2D's
// step), with no game or engine code.
constexpr int kRecordedFrames = 1000;

void BM_FightersBox2DFloor(benchmark::State& state) {
  FighterCrowd crowd;
  if (!crowd.Build()) {
    state.SkipWithError("the fighters' scene did not load");
    return;
  }
  auto* physics = crowd.runtime.world().Service<engine::PhysicsWorld>();
  StepRecorder recorder(physics->box2d());
  for (int t = 30; t < 30 + kRecordedFrames; ++t) {
    recorder.NewFrame();
    crowd.Frame(t);
    recorder.Record();
  }
  if (!recorder.SameBodies()) {
    state.SkipWithError("the fighters made or destroyed bodies while recorded");
    return;
  }
  size_t frame = 0;
  for (auto _ : state)
    recorder.Replay(frame++, kStep, physics->velocityIterations, physics->positionIterations);
}
BENCHMARK(BM_FightersBox2DFloor);

}  // namespace
