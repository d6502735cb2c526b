// Scene file costs paid at start-up and on every scene reload.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/content/Assets.h"
#include "engine/content/SceneDump.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Measures what a scene file costs to load and to dump, with a similar scene built directly in
// code as the lower bound. SceneText writes the JSON, Prepare gives a world the component type and
// the assets that text names, and the loader or the dumper then does the timed work. Mover carries
// fields of several kinds, from plain numbers to references to an object, a component and a
// sprite, so that their reading and writing is part of the cost. Its field names in Reflect must
// match the keys in SceneText.
class Mover final : public Component {
  RB_COMPONENT(Mover)
 public:
  float speed = 0;
  Vec3 direction{0, 0, 0};
  Color tint;
  SceneObject* target = nullptr;
  Mover* leader = nullptr;
  const Sprite* sprite = nullptr;
  std::vector<int32_t> path;
  void Reflect(FieldVisitor& v) override {
    Field(v, "speed", speed);
    Field(v, "direction", direction);
    Field(v, "tint", tint);
    Field(v, "target", target);
    Field(v, "leader", leader);
    Field(v, "sprite", sprite);
    Field(v, "path", path);
  }
};

// count objects in rows of ten, each with a component referring to the
// row's first object, plus one template placed count / 10 times.
std::string SceneText(int count) {
  std::string objects;
  for (int i = 0; i < count; ++i) {
    std::string id = "n" + std::to_string(i);
    // Integer division rounds down to the start of the row: object 37 refers to n30, and object 30
    // to itself.
    std::string row = "n" + std::to_string(i / 10 * 10);
    if (!objects.empty()) objects += ",\n";
    objects += R"({"id": ")" + id + R"(", "name": "Node )" + std::to_string(i) +
               R"(", "transform": {"position": [1, 2], "rotation": 30},
       "components": [{"type": "Mover", "fields": {"speed": 2.5, "direction": [0, 1, 0], "tint": "#FF8800",
         "target": {"ref": ")" +
               row + R"("}, "leader": {"ref": ")" + row +
               R"("}, "sprite": "ball", "path": [1, 2, 3]}}]})";
  }
  // The template's target names hand, which the text defines further on as its child, so the
  // reference comes before the object.
  objects +=
      R"(, {"name": "Templates", "active": false, "children": [{"id": "enemy", "name": "Enemy",
      "components": [{"type": "Mover", "fields": {"target": {"ref": "hand"}}}],
      "children": [{"id": "hand", "name": "Hand", "components": [{"type": "Mover"}]}]}]})";
  // A count of 200 adds 20 instances, each a copy of two objects, Enemy and Hand.
  for (int i = 0; i < count / 10; ++i)
    objects += R"(, {"instanceOf": "enemy", "name": "Enemy )" + std::to_string(i) +
               R"(", "overrides": {"Mover": {"speed": 3}}})";
  return R"({"objects": [)" + objects + "]}";
}

// Must run before loading, because the text names both Mover and ball. The world is given a
// pointer to assets, so assets has to outlive it.
void Prepare(World& world, AssetRegistry& assets) {
  world.registry().Register<Mover>();
  world.SetService<AssetRegistry>(&assets);
}

void BM_LoadSceneFile(benchmark::State& state) {
  Log::SetQuiet(true);
  AssetRegistry assets;
  const Texture* t = assets.AddTexture({"ball", "ball.png", 64, 64});
  assets.AddSprite({"ball", t, 0, 0, 64, 64, {0.5f, 0.5f}, 100});
  const std::string text = SceneText(int(state.range(0)));
  for (auto _ : state) {
    auto world = std::make_unique<World>();
    Prepare(*world, assets);
    LoadReport report;
    if (!SceneLoader::LoadText(*world, world->scene(), text, "bench.json", report))
      state.SkipWithError(report.Text().c_str());
    benchmark::DoNotOptimize(world->scene().objectCount());
    // Unloading is the scene's cost, not the loader's.
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  // Reports bytes of scene text per second, which makes the two sizes comparable.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LoadSceneFile)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// The floor: the same objects and components made in code.
void BM_BuildSameSceneInCode(benchmark::State& state) {
  int count = int(state.range(0));
  for (auto _ : state) {
    auto world = std::make_unique<World>();
    world->registry().Register<Mover>();
    Scene& scene = world->scene();
    scene.BeginLoading();
    SceneObject* rowStart = nullptr;
    // Follows the object count of the file: 200 plus two for each of 20 instances makes 240,
    // leaving out the three template objects.
    for (int i = 0; i < count + count / 10 * 2; ++i) {
      SceneObject* o = scene.CreateObject("Node " + std::to_string(i));
      // Zero is a multiple of ten, so rowStart is set before its first use.
      if (i % 10 == 0) rowStart = o;
      auto* m = o->AddComponent<Mover>();
      m->target = rowStart;
      m->path = {1, 2, 3};
    }
    scene.EndLoading();
    benchmark::DoNotOptimize(scene.objectCount());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSameSceneInCode)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_DumpScene(benchmark::State& state) {
  Log::SetQuiet(true);
  AssetRegistry assets;
  const Texture* t = assets.AddTexture({"ball", "ball.png", 64, 64});
  assets.AddSprite({"ball", t, 0, 0, 64, 64, {0.5f, 0.5f}, 100});
  World world;
  Prepare(world, assets);
  LoadReport report;
  if (!SceneLoader::LoadText(world, world.scene(), SceneText(int(state.range(0))), "bench.json",
                             report))
    state.SkipWithError(report.Text().c_str());
  for (auto _ : state)
    benchmark::DoNotOptimize(SceneDump::ToText(SceneDump::Dump(world.scene())).size());
}
BENCHMARK(BM_DumpScene)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
