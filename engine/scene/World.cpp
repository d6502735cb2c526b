/*
 * Runs one world frame by frame and takes its components through Awake, OnEnable, Start, the
 * update calls, OnDisable and OnDestroy. ComponentAdded and UpdateLive bring a component in, and
 * going live queues it for Start. RebuildLists then sorts the live, started ones from ticking_
 * into the lists that Frame walks through ForEach. State changes in between only set listsDirty_,
 * and the rebuild waits until no walk is under way.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
thread_local World* gCurrent = nullptr;
// Physics steps one frame may run; a long stall does not snowball.
constexpr int kMaxFixedStepsPerFrame = 8;

// Whether the component is called every frame or physics step.
bool Ticks(const Component* c) {
  return (c->CallbackMask() & (kHasUpdate | kHasFixedUpdate | kHasLateUpdate)) != 0;
}
}  // namespace

World::World() : scene_(std::make_unique<Scene>(this, "")) {
  // Worlds can nest on a thread: the destructor puts the previous one back, but only if this one
  // is still current.
  previousCurrent_ = gCurrent;
  gCurrent = this;
}

World::~World() {
  // The scene goes first, so that OnDisable and OnDestroy still find tasks, systems and services
  // in place.
  UnloadScene();
  tasks_.Clear();
  systems_.clear();
  services_.clear();
  // Services go in the reverse order of their creation.
  while (!owned_.empty()) owned_.pop_back();
  if (gCurrent == this) gCurrent = previousCurrent_;
}

World* World::Current() {
  return gCurrent;
}

void World::MakeCurrent() {
  gCurrent = this;
}

Scene* World::CreateScene(std::string name) {
  // Unloading comes before the new scene exists, so teardown callbacks still see the old one
  // through scene().
  UnloadScene();
  scene_ = std::make_unique<Scene>(this, std::move(name));
  return scene_.get();
}

bool World::LoadSceneNow(const std::string& name, std::string* error) {
  if (!loader_) {
    if (error) *error = "no scene loader is set";
    Log::Error("LoadScene " + name + ": no scene loader is set");
    return false;
  }
  // From here the old scene is gone; a failing loader leaves the new one as far as it got.
  Scene* scene = CreateScene(name);
  std::string message;
  bool ok = loader_(*this, *scene, name, &message);
  if (!ok) {
    Log::Error("LoadScene " + name + ": " + message);
    if (error) *error = message;
  }
  return ok;
}

void World::UnloadScene() {
  if (!scene_) return;
  for (WorldSystem* s : systems_) s->SceneUnloading(*this, *scene_);
  // Every object goes, with OnDisable and OnDestroy as on any destruction;
  // the lists are dropped once at the end instead of per component.
  bulkTeardown_ = true;
  scene_->DestroyAll();
  bulkTeardown_ = false;
  scene_.reset();
  all_.clear();
  ticking_.clear();
  pendingStarts_.clear();
  updates_.clear();
  fixedUpdates_.clear();
  lateUpdates_.clear();
  listsDirty_ = true;
}

void World::AddSystem(WorldSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
  // upper_bound lands behind equals: adding order 2 to 1, 2, 4 gives 1, 2, 2, 4.
  auto at =
      std::upper_bound(systems_.begin(), systems_.end(), system,
                       [](WorldSystem* a, WorldSystem* b) { return a->order() < b->order(); });
  systems_.insert(at, system);
}

void World::RemoveSystem(WorldSystem* system) {
  std::erase(systems_, system);
}

void World::ComponentAdded(Component* c) {
  all_.push_back(c);
  if (Ticks(c)) ticking_.push_back(c);
  UpdateLive(c);
}

void World::UpdateLive(Component* c) {
  SceneObject* o = c->object_;
  if (!o || o->scene()->loading()) return;
  // enabled_ is not tested, so a disabled component on an active object still wakes. The flag is
  // set before the call so that a nested UpdateLive cannot wake it twice.
  if (o->activeInHierarchy() && !c->awoken_ && !c->destroyed_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Worked out after Awake, which may itself disable or destroy the component.
  bool live = o->activeInHierarchy() && c->enabled_ && !c->destroyed_ && c->awoken_;
  if (live != c->live_) ComponentLiveChanged(c, live);
}

void World::ComponentLiveChanged(Component* c, bool live) {
  c->live_ = live;
  if (Ticks(c)) listsDirty_ = true;
  if (live) {
    // Switching off and on before Start queues it twice; RunPendingStarts skips the second entry.
    if (!c->started_) pendingStarts_.push_back(c);
    c->OnEnable();
  } else {
    tasks_.StopAll(c);
    c->OnDisable();
  }
}

void World::ComponentDestroyed(Component* c) {
  tasks_.StopAll(c);
  if (c->awoken_) c->OnDestroy();
  if (bulkTeardown_) return;
  std::erase(all_, c);
  if (Ticks(c)) std::erase(ticking_, c);
  std::erase(pendingStarts_, c);
  std::erase(updates_, c);
  std::erase(fixedUpdates_, c);
  std::erase(lateUpdates_, c);
}

void World::RefreshSubtree(SceneObject* root) {
  // Indexed, with the size read anew each time, because the callbacks may add components or
  // children.
  for (size_t i = 0; i < root->components().size(); ++i) UpdateLive(root->components()[i].get());
  for (size_t i = 0; i < root->children().size(); ++i) RefreshSubtree(root->children()[i]);
}

void World::RebuildLists() {
  if (!listsDirty_ || iterating_ > 0) return;
  listsDirty_ = false;
  updates_.clear();
  fixedUpdates_.clear();
  lateUpdates_.clear();
  for (Component* c : ticking_) {
    if (!c->live_ || !c->started_) continue;
    uint32_t mask = c->CallbackMask();
    if (mask & kHasUpdate) updates_.push_back(c);
    if (mask & kHasFixedUpdate) fixedUpdates_.push_back(c);
    if (mask & kHasLateUpdate) lateUpdates_.push_back(c);
  }
}

template <class Fn>
void World::ForEach(std::vector<Component*>& list, Fn fn) {
  // Must precede the increment, since RebuildLists does nothing while a walk is counted.
  RebuildLists();
  ++iterating_;
  // The list may not change while it is walked; components that stop being
  // live on the way are skipped.
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (c->live_) fn(c);
  }
  --iterating_;
}

void World::RunPendingStarts() {
  // A Start that brings another component live appends it here, and it starts in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (!c->live_ || c->started_) continue;
    c->started_ = true;
    if (Ticks(c)) listsDirty_ = true;
    c->Start();
  }
  // Entries that were not live stay queued until they are.
  std::erase_if(pendingStarts_, [](Component* c) { return c->started_; });
}

void World::RunFixedSteps() {
  float step = scene_->settings.fixedStep > 0 ? scene_->settings.fixedStep : 0.02f;
  time_.fixedDeltaTime = step;
  // Returns before time is added, so held frames are not caught up later.
  if (time_.holdFixedSteps) return;
  fixedAccumulator_ += time_.deltaTime;
  float frameDelta = time_.deltaTime;
  int steps = 0;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small tolerance
  // keeps rounding from putting off a step that is due.
  while (fixedAccumulator_ + 1e-7 >= step && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= step;
    ++steps;
    time_.inFixedStep = true;
    time_.deltaTime = step;
    ForEach(fixedUpdates_, [](Component* c) { c->FixedUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(*this, step);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  // After a stall of 1 s at 0.02, eight steps use 0.16 and the remaining 0.84 is cut to 0.02.
  if (steps == kMaxFixedStepsPerFrame)
    fixedAccumulator_ = std::min(fixedAccumulator_, double(step));
}

void World::Frame(float deltaTime) {
  gCurrent = this;
  ++time_.frameCount;
  tasks_.NewFrame();
  time_.unscaledDeltaTime = deltaTime;
  time_.deltaTime = deltaTime * time_.timeScale;
  time_.unscaledTime += deltaTime;
  time_.time += time_.deltaTime;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame(*this);
  RunFixedSteps();
  // After physics and before Update: a component starting here gets Update this frame, but
  // FixedUpdate only from the next.
  RunPendingStarts();
  ForEach(updates_, [](Component* c) { c->Update(); });
  tasks_.ResumeAll();
  ForEach(lateUpdates_, [](Component* c) { c->LateUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render(*this);

  // Destruction and scene loading come last, when no component callback of this frame is still
  // running.
  scene_->FlushDestroyed();
  if (!pendingScene_.empty()) {
    std::string name;
    // Emptied before loading, so a LoadScene called meanwhile is kept for the next frame.
    name.swap(pendingScene_);
    LoadSceneNow(name);
  }
}

void World::StepFrames(int count) {
  for (int i = 0; i < count; ++i) Frame(frameTime);
}

void World::StepSeconds(float seconds) {
  // Rounds to the nearest frame: at 1/60, 0.02 s is 1.2 frames and runs one.
  int frames = int(seconds / frameTime + 0.5f);
  StepFrames(frames);
}

void World::SetApplicationPaused(bool paused) {
  for (WorldSystem* s : systems_) s->ApplicationPause(*this, paused);
  // Gathered first, because a callback that creates components would grow all_ during the walk.
  std::vector<Component*> live;
  for (Component* c : all_)
    if (c->live_) live.push_back(c);
  for (Component* c : live) c->OnApplicationPause(paused);
}

}  // namespace engine
