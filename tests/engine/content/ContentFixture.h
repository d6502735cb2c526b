/*
 * Gives the scene loader's tests a fresh world for each test, components whose reflected fields
 * cover many value and reference kinds, and helpers that write JSON into a scratch folder and load
 * it from there. Building the fixture registers the components, hands the world a journal and an
 * asset registry and creates the folder. A test then calls Load, reads failures from report and
 * looks up results with Find or Get. Probe writes to the journal as it wakes and is enabled, so
 * tests can check the order of those calls and what was wired by then.
 */
#pragma once
// Small components and a world for the content loader's tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/LoadReport.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace content_test {

using namespace engine;

// What the components saw during their lifecycle, kept by the world.
struct Journal {
  std::vector<std::string> lines;
};

// The gap at 1 matters: a file that says 2 must give Angry, which holds only if the number is
// taken as the value and not as a position in the list.
enum class Mood { Calm = 0, Angry = 2 };

// A listener binding as an interface control would hold it.
struct Binding {
  Component* target = nullptr;
  std::string method;
  int32_t arg = 0;
  // Not virtual: a plain record needs only this member to be read as a nested field. Its names
  // extend the outer path in errors, as in Probe.bindings[1].method.
  void Reflect(FieldVisitor& v) {
    Field(v, "target", target);
    Field(v, "method", method);
    Field(v, "arg", arg);
  }
};

// No Shape can be created, but a Shape* field can still be wired to a Square, which is how the
// tests check lookup by base type.
class Shape : public Component {
  RB_ABSTRACT_COMPONENT(Shape)
 public:
  virtual float Area() const = 0;
};

class Square final : public Shape {
  RB_COMPONENT(Square)
 public:
  float side = 1;
  float Area() const override { return side * side; }
  void Reflect(FieldVisitor& v) override { Field(v, "side", side); }
};

class Marker final : public Component {
  RB_COMPONENT(Marker)
 public:
  int32_t value = 0;
  void Reflect(FieldVisitor& v) override { Field(v, "value", value); }
};

// Every kind of field the loader knows.
class Probe final : public Component {
  RB_COMPONENT(Probe)
 public:
  bool flag = false;
  int32_t count = 0;
  int64_t big = 0;
  float speed = 0;
  double precise = 0;
  std::string label;
  Vec2 size{0, 0};
  Vec3 offset{0, 0, 0};
  Color tint = Color::White();
  Gradient fade;
  Curve width;
  Mood mood = Mood::Calm;
  SceneObject* partner = nullptr;
  Transform* anchor = nullptr;
  Probe* peer = nullptr;
  Shape* shape = nullptr;
  const Sprite* sprite = nullptr;
  const AudioClip* clip = nullptr;
  const Material* material = nullptr;
  const Font* font = nullptr;
  std::vector<int32_t> numbers;
  std::vector<SceneObject*> crowd;
  std::vector<Binding> bindings;
  Binding main;

  // These strings are the keys used in the tests' JSON and expected in their error paths, so
  // renaming one means changing those texts too.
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
    Field(v, "mood", mood);
    Field(v, "partner", partner);
    Field(v, "anchor", anchor);
    Field(v, "peer", peer);
    Field(v, "shape", shape);
    Field(v, "sprite", sprite);
    Field(v, "clip", clip);
    Field(v, "material", material);
    Field(v, "font", font);
    Field(v, "numbers", numbers);
    Field(v, "crowd", crowd);
    Field(v, "bindings", bindings);
    Field(v, "main", main);
  }

  // Records whether the references were wired when the object woke up.
  void Awake() override {
    // A component's name() is its object's name, so a peer on the same object Hero prints as
    // "peer=Hero".
    Note("Awake " + name() + " partner=" + (partner ? partner->name() : "none") +
         " peer=" + (peer ? peer->name() : "none"));
  }
  void OnEnable() override { Note("OnEnable " + name()); }

 private:
  void Note(std::string line) {
    // Worlds that a test builds for itself may have no journal; the note is then dropped.
    if (auto* journal = world().Service<Journal>()) journal->lines.push_back(std::move(line));
  }
};

// A test name from a case title: "missing reference" -> "missing_reference".
inline std::string CaseName(const char* title) {
  // GoogleTest accepts only letters, digits and underscores here and wants unique names, so two
  // titles of one table must not differ in punctuation alone.
  std::string name;
  for (const char* p = title; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

inline void RegisterTestComponents(ComponentRegistry& registry) {
  registry.Register<Probe>();
  registry.Register<Marker>();
  registry.Register<Shape>();
  registry.Register<Square>();
}

// A world with the test components, a few assets and a scratch folder.
class ContentTest : public ::testing::Test {
 protected:
  ContentTest() {
    RegisterTestComponents(world.registry());
    // The world owns both services; the raw pointers kept here are good only as long as it lives.
    journal = world.OwnService(std::make_unique<Journal>());
    assets = world.OwnService(std::make_unique<AssetRegistry>());
    // Added first because the sprite and the material below take its pointer.
    const Texture* ball = assets->AddTexture({"ball", "/art/ball.png", 64, 32});
    assets->AddSprite({"ballRed", ball, 0, 0, 32, 32, {0.5f, 0.5f}, 100});
    assets->AddClip({"hit", "/sound/hit.wav", 0.25f});
    assets->AddMaterial({"line", ball, Color::Red()});
    assets->AddFont({"main", "/fonts/main.ttf", 0});
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id, suite and test name keep tests that run at the same time apart. Names of
    // parameterised tests contain slashes, so this can be several folders deep.
    dir =
        std::filesystem::temp_directory_path() / ("rb_content_" + std::to_string(::getpid()) + "_" +
                                                  info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~ContentTest() override { std::filesystem::remove_all(dir); }

  std::string Write(const std::string& relative, const std::string& text) {
    std::filesystem::path path = dir / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(path) << text;
    return path.string();
  }

  // Loads text as the file "menu.json" in the scratch folder.
  bool Load(const std::string& text) {
    return SceneLoader::Load(world, world.scene(), Write("menu.json", text), report);
  }

  SceneObject* Find(const std::string& name) { return world.scene().Find(name); }
  template <class T>
  T* Get(const std::string& objectName) {
    SceneObject* o = Find(objectName);
    // Null means either that the object is missing or that it lacks the component.
    return o ? o->GetComponent<T>() : nullptr;
  }

  LogCapture log;  // loader errors are logged too; keep them out of the output
  World world;
  Journal* journal = nullptr;
  AssetRegistry* assets = nullptr;
  std::filesystem::path dir;
  LoadReport report;
};

}  // namespace content_test
