// Arbitrary bytes as a scene file: the loader must report, never crash or
// leak. A file that loads must also survive a dump and a reload unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/LoadReport.h"
#include "engine/content/SceneDump.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A plain struct rather than a component: the visitor meets it nested, alone in Everything::main
// and as list elements in links, with a component reference of its own inside.
struct Link {
  Component* target = nullptr;
  std::string method;
  float weight = 0;
  void Reflect(FieldVisitor& v) {
    Field(v, "target", target);
    Field(v, "method", method);
    Field(v, "weight", weight);
  }
};

// Lets Everything::body be declared by an abstract base, so that a reference has to accept the
// derived Ball.
class Body : public Component {
  RB_ABSTRACT_COMPONENT(Body)
};

class Ball final : public Body {
  RB_COMPONENT(Ball)
 public:
  float radius = 1;
  void Reflect(FieldVisitor& v) override { Field(v, "radius", radius); }
};

// Spreads its fields over many kinds of value: numbers, text, vectors, curves, object and
// component references, assets and nested lists. A new member must be added to Reflect too, or the
// round trip does not cover it.
class Everything final : public Component {
  RB_COMPONENT(Everything)
 public:
  bool flag = false;
  int32_t count = 0;
  int64_t big = 0;
  float speed = 0;
  double precise = 0;
  std::string label;
  Vec2 size{0, 0};
  Vec3 offset{0, 0, 0};
  Color tint;
  Gradient fade;
  Curve width;
  SceneObject* partner = nullptr;
  Transform* anchor = nullptr;
  Everything* peer = nullptr;
  Body* body = nullptr;
  const Sprite* sprite = nullptr;
  const AudioClip* clip = nullptr;
  const Material* material = nullptr;
  const Font* font = nullptr;
  std::vector<std::vector<int32_t>> grid;
  std::vector<Link> links;
  Link main;

  void Reflect(FieldVisitor& v) override {
    Field(v, "flag", flag);
    Field(v, "count", count);
    Field(v, "big", big);
    Field(v, "speed", speed);
    Field(v, "precise", precise);
    Field(v, "label", label);
    Field(v, "size", size);
    Field(v, "offset", offset);
    Field(v, "tint", tint);
    Field(v, "fade", fade);
    Field(v, "width", width);
    Field(v, "partner", partner);
    Field(v, "anchor", anchor);
    Field(v, "peer", peer);
    Field(v, "body", body);
    Field(v, "sprite", sprite);
    Field(v, "clip", clip);
    Field(v, "material", material);
    Field(v, "font", font);
    Field(v, "grid", grid);
    Field(v, "links", links);
    Field(v, "main", main);
  }
};

// Each fresh world needs this before its load, since types and services are set per world. Only
// the address of assets is handed over, so the registry has to outlive the world.
void Prepare(World& world, AssetRegistry& assets) {
  world.registry().Register<Everything>();
  world.registry().Register<Body>();
  world.registry().Register<Ball>();
  world.SetService<AssetRegistry>(&assets);
}

// Gives each asset field of Everything something to resolve to: a sprite "ball", a clip "hit", a
// material "line" and a font "main".
AssetRegistry MakeAssets() {
  AssetRegistry assets;
  const Texture* t = assets.AddTexture({"ball", "ball.png", 64, 64});
  assets.AddSprite({"ball", t, 0, 0, 64, 64, {0.5f, 0.5f}, 100});
  assets.AddClip({"hit", "hit.wav", 0.5f});
  assets.AddMaterial({"line", t, Color::White()});
  assets.AddFont({"main", "", 0});
  return assets;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static AssetRegistry assets = MakeAssets();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Declared outside the block because the text must outlive the first world, which is destroyed
  // before the second one is built.
  std::string dumped;
  {
    World world;
    Prepare(world, assets);
    LoadReport report;
    if (!SceneLoader::LoadText(world, world.scene(), text, "fuzz.json", report)) {
      if (report.ok()) std::abort();  // a failure must say why
      return 0;
    }
    // The dump shows the scene after one frame. The second world is not stepped, as its dump has
    // to match this one and not a later state.
    world.StepFrames(1);
    dumped = SceneDump::ToText(SceneDump::Dump(world.scene()));
  }
  World again;
  Prepare(again, assets);
  LoadReport report;
  // From here on a failed load counts as a crash: the text is the dump's own output, no longer
  // arbitrary input.
  if (!SceneLoader::LoadText(again, again.scene(), dumped, "dump.json", report)) std::abort();
  if (SceneDump::ToText(SceneDump::Dump(again.scene())) != dumped) std::abort();
  return 0;
}
