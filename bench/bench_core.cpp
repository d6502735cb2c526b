// Scene-graph costs the game pays every frame or on every spawn.
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"

using namespace engine;

namespace {

// Times a lookup by name, the copying of a template and a whole world frame, on trees made by
// BuildTree. Ticker does almost nothing in Update, so the frame figure is mostly the engine's own
// overhead. Its target gives the template copy references to deal with.
class Ticker final : public Component {
  RB_COMPONENT(Ticker)
 public:
  int ticks = 0;
  SceneObject* target = nullptr;
  void Update() override { ++ticks; }
  void Reflect(FieldVisitor& v) override {
    Field(v, "ticks", ticks);
    Field(v, "target", target);
  }
};

// A tree of count objects, ten children per node, named by index.
SceneObject* BuildTree(Scene& scene, int count, bool withComponents) {
  std::vector<SceneObject*> nodes;
  SceneObject* root = scene.CreateObject("Root");
  nodes.push_back(root);
  for (int i = 1; i < count; ++i) {
    // The parent of node i is node (i - 1) / 10, which already exists: 1 to 10 hang under Root,
    // and 1999 under 199.
    SceneObject* o = scene.CreateObject("Node" + std::to_string(i), nodes[size_t((i - 1) / 10)]);
    if (withComponents) o->AddComponent<Ticker>()->target = nodes[size_t((i - 1) / 10)];
    nodes.push_back(o);
  }
  return root;
}

void BM_FindByNameIn2000Objects(benchmark::State& state) {
  World world;
  SceneObject* root = BuildTree(world.scene(), 2000, false);
  for (auto _ : state) benchmark::DoNotOptimize(root->Find("Node1999"));
}
BENCHMARK(BM_FindByNameIn2000Objects);

void BM_Instantiate40ObjectTemplate(benchmark::State& state) {
  World world;
  SceneObject* templ = BuildTree(world.scene(), 40, true);
  templ->SetActive(false);
  for (auto _ : state) {
    SceneObject* copy = world.scene().Instantiate(templ);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    world.scene().Destroy(copy);
    // Clears the copy away while the clock is stopped, so that copies do not pile up over the
    // iterations.
    world.scene().FlushDestroyed();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate40ObjectTemplate);

void BM_EmptyFrameOf2000Objects(benchmark::State& state) {
  World world;
  BuildTree(world.scene(), 2000, true);
  for (auto _ : state) world.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrameOf2000Objects);

}  // namespace
