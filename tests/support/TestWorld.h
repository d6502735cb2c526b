#pragma once
// The engine as tests run it: headless, in-memory settings, the simulated
// phone host, a fixed seed and frame time, content from the source tree.
//
//   TestWorld t(&RegisterGameComponents);
//   ASSERT_TRUE(t.LoadScene("Main"));
//   t.input().Inject(...);
//   ASSERT_TRUE(t.Until([&] { return ...; }, 600));
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
class InputState;
class ISettingsStore;
class SilentAudioDevice;
}  // namespace engine
class SimulatedPhoneHost;

class TestWorld {
 public:
  static constexpr uint32_t kSeed = 20261223;

  // Headless, seeded, memory settings, simulated phone host, the source
  // tree's content; change a copy and pass it to the constructor.
  static engine::RuntimeOptions DefaultOptions();
  // The runner's backends as tests use them: the game's simulated phone.
  static engine::RuntimeBackends Backends();
  // The default options on another platform and in another language.
  static engine::RuntimeOptions OptionsFor(engine::RuntimePlatform platform,
                                           int language = engine::language::kEnglish);

  // Component kinds beyond the engine's (the game's own) are registered by
  // a function such as RegisterGameComponents, before any scene loads.
  using Registration = std::function<void(engine::ComponentRegistry&)>;

  TestWorld() : TestWorld(DefaultOptions()) {}
  explicit TestWorld(Registration registration) : TestWorld(DefaultOptions(), registration) {}
  explicit TestWorld(engine::RuntimeOptions options, Registration registration = {});

  engine::Runtime& runtime() { return runtime_; }
  engine::World& world() { return runtime_.world(); }
  engine::Scene& scene() { return world().scene(); }
  engine::InputState& input();
  engine::SilentAudioDevice& audio();
  // The in-memory profile store the game's preferences read and write.
  engine::ISettingsStore& settings();
  // The phone host the game talks to: script its answers, read its commands.
  SimulatedPhoneHost& host();

  // Loads content/scenes/<name>.json; a load error fails the test and returns false.
  bool LoadScene(const std::string& name);

  // Frames of fixed length, one over the game's frame rate (as the runner plays).
  void StepFrames(int frames);
  void StepSeconds(float seconds);
  // Steps frames until cond holds (checked before each frame); false, and a
  // test failure, when it still does not after maxFrames.
  bool Until(const std::function<bool()>& cond, int maxFrames);

  // A hand-built fixture object (active, at the top level unless parent is given).
  engine::SceneObject* CreateObject(std::string name, engine::SceneObject* parent = nullptr,
                                    bool isRect = false) {
    return scene().CreateObject(std::move(name), parent, isRect);
  }
  // Depth-first by name over the whole scene, inactive objects included.
  engine::SceneObject* FindObject(std::string_view name) { return scene().Find(name); }
  template <class T>
  T* FindComponent(std::string_view objectName) {
    engine::SceneObject* o = FindObject(objectName);
    return o ? o->GetComponent<T>() : nullptr;
  }

 private:
  engine::Runtime runtime_;
};
