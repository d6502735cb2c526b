#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

class World;

struct TimeState {
  float deltaTime = 0;  // scaled frame time, or the fixed step during physics
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  // A held frame takes no physics step and runs no FixedUpdate: the game
  // holds its fight on some frames for a slow moment while the rest of
  // the frame (tasks, the interface) goes on.
  bool holdFixedSteps = false;
  double time = 0;
  double unscaledTime = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

// The frame as the systems see it: each system takes its steps at its place
// in this list, and systems at the same place in the order they were added.
enum class FrameOrder {
  Clock,          // the game's clock catches up with the frames
  HostCallbacks,  // callbacks the host queued since the last frame
  Input,          // keys, buttons and touches of this frame
  Interface,      // pointer presses reach the interface controls
  Physics,        // the physics step and its contact callbacks
  Audio,          // sounds follow their sources
  Rendering,      // the frame is drawn
};

// A module that takes part in the frame (input, host callbacks, physics,
// interface events, rendering), at its place in FrameOrder.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Systems with only pause or unload work keep the default.
  virtual FrameOrder order() const { return FrameOrder::HostCallbacks; }
  // Frame steps 1 and 2: host callbacks, input sampling, interface events.
  virtual void BeginFrame(World& world) { (void)world; }
  // After every FixedUpdate of one physics step: the physics step itself and
  // its contact callbacks.
  virtual void FixedStep(World& world, float step) {
    (void)world;
    (void)step;
  }
  // Frame step 7.
  virtual void Render(World& world) { (void)world; }
  virtual void SceneUnloading(World& world, Scene& scene) {
    (void)world;
    (void)scene;
  }
  virtual void ApplicationPause(World& world, bool paused) {
    (void)world;
    (void)paused;
  }
};

// Everything one running game needs: the scene, time, the shared random
// generator, tasks, and the services behind small interfaces. Components
// reach it through Component::world(); static facades reach the current one.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  void MakeCurrent();

  // --- scene ---
  Scene& scene() { return *scene_; }
  Scene* CreateScene(std::string name);  // replaces the current scene at once
  using SceneLoader =
      std::function<bool(World&, Scene&, const std::string& name, std::string* error)>;
  void SetSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
  // Loads a scene by name now, reporting failure by value.
  bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
  // Reloads at the end of the current frame (the game's scene reload).
  void LoadScene(const std::string& name) { pendingScene_ = name; }

  // --- frame ---
  void Frame(float deltaTime);     // one frame in the engine's order
  float frameTime = 1.0f / 60.0f;  // used by StepFrames / StepSeconds
  void StepFrames(int count);
  void StepSeconds(float seconds);
  void SetApplicationPaused(bool paused);
  int targetFrameRate = 60;

  TimeState& time() { return time_; }
  RandomGenerator& random() { return random_; }
  TaskScheduler& tasks() { return tasks_; }
  ComponentRegistry& registry() { return registry_; }
  DeviceInfo& device() { return device_; }

  IClock& clock() { return *clock_; }
  void SetClock(IClock* clock) { clock_ = clock; }
  IGuidSource& guids() { return *guids_; }
  void SetGuids(IGuidSource* guids) { guids_ = guids; }

  // --- services by type, e.g. world.Service<PhysicsWorld>() ---
  template <class T>
  T* Service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  void SetService(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  // Keeps ownership of the service (and of systems among them).
  template <class T>
  T* OwnService(std::unique_ptr<T> service) {
    T* raw = service.get();
    SetService<T>(raw);
    owned_.push_back(std::shared_ptr<void>(std::move(service)));
    if constexpr (std::is_base_of_v<WorldSystem, T>) AddSystem(raw);
    return raw;
  }
  void AddSystem(WorldSystem* system);
  void RemoveSystem(WorldSystem* system);

  // --- lifecycle bookkeeping (called by scene objects) ---
  void ComponentAdded(Component* c);
  void ComponentLiveChanged(Component* c, bool live);
  void ComponentDestroyed(Component* c);
  // Brings a component's Awake/OnEnable/OnDisable up to date with its
  // effective activity (nothing while its scene is loading).
  void UpdateLive(Component* c);
  // UpdateLive for every component of a subtree, parents first.
  void RefreshSubtree(SceneObject* root);

 private:
  void RunPendingStarts();
  void RunFixedSteps();
  void UnloadScene();
  void RebuildLists();
  template <class Fn>
  void ForEach(std::vector<Component*>& list, Fn fn);

  std::unique_ptr<Scene> scene_;
  SceneLoader loader_;
  std::string pendingScene_;
  TimeState time_;
  RandomGenerator random_;
  TaskScheduler tasks_;
  ComponentRegistry registry_;
  DeviceInfo device_;
  SystemClock systemClock_;
  RandomGuidSource randomGuids_;
  IClock* clock_ = &systemClock_;
  IGuidSource* guids_ = &randomGuids_;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<std::shared_ptr<void>> owned_;
  std::vector<WorldSystem*> systems_;
  std::vector<Component*> all_;  // every component, in creation order
  // Those with Update, FixedUpdate or LateUpdate, in the same order: only
  // they make the frame's lists, so only their changes rebuild them.
  std::vector<Component*> ticking_;
  std::vector<Component*> updates_, fixedUpdates_, lateUpdates_, pendingStarts_;
  double fixedAccumulator_ = 0;
  int iterating_ = 0;
  bool listsDirty_ = false;
  bool bulkTeardown_ = false;
  World* previousCurrent_ = nullptr;
};

}  // namespace engine
