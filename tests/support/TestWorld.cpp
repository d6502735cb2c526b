/*
 * Runs the engine for tests and turns set-up problems into test failures. The constructor builds
 * the runtime from the options and backends, and the accessors then fetch services from its world.
 * Stepping and waiting both advance through the runtime's Frame.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/input/Input.h"
#include "engine/platform/ISettingsStore.h"
#include "game/services/SimulatedPhoneHost.h"

engine::RuntimeOptions TestWorld::DefaultOptions() {
  engine::RuntimeOptions o;
  o.mode = engine::RunMode::Headless;
  o.seed = kSeed;
  o.contentRoot = RB_CONTENT_DIR;
  o.generatedRoot = RB_GENERATED_DIR;
  o.settings = engine::SettingsBackend::Memory;
  o.host = engine::HostKind::SimulatedPhone;
  o.launch.dev = true;  // tests press the developer keys
  return o;
}

engine::RuntimeBackends TestWorld::Backends() {
  engine::RuntimeBackends backends;
  backends.phoneHost = &SimulatedPhoneHost::ForRun;
  return backends;
}

engine::RuntimeOptions TestWorld::OptionsFor(engine::RuntimePlatform platform, int language) {
  engine::RuntimeOptions o = DefaultOptions();
  o.platform = platform;
  o.language = language;
  return o;
}

TestWorld::TestWorld(engine::RuntimeOptions options, Registration registration)
    : runtime_(std::move(options), Backends()) {
  // An empty registration is skipped, since calling an empty std::function throws.
  if (registration) registration(world().registry());
  for (const std::string& e : runtime_.errors()) ADD_FAILURE() << "test world: " << e;
}

engine::InputState& TestWorld::input() {
  return *world().Service<engine::InputState>();
}

engine::SilentAudioDevice& TestWorld::audio() {
  // Tests never get a real sound card: the runtime's own stand-in is in use.
  return *static_cast<engine::SilentAudioDevice*>(world().Service<engine::IAudioDevice>());
}

engine::ISettingsStore& TestWorld::settings() {
  return *world().Service<engine::ISettingsStore>();
}

SimulatedPhoneHost& TestWorld::host() {
  // A reference cast throws std::bad_cast if the options chose another kind of host.
  return dynamic_cast<SimulatedPhoneHost&>(*world().Service<engine::HostBridge>());
}

bool TestWorld::LoadScene(const std::string& name) {
  std::string error;
  bool ok = runtime_.LoadScene(name, &error);
  if (!ok) ADD_FAILURE() << "scene " << name << " did not load: " << error;
  return ok;
}

void TestWorld::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) runtime_.Frame();
}

void TestWorld::StepSeconds(float seconds) {
  // A rate of zero or less counts as 60. Adding 0.5 rounds to the nearest frame: 0.26 s at 60
  // gives 15.6, so 16 frames.
  int fps = world().targetFrameRate > 0 ? world().targetFrameRate : 60;
  StepFrames(int(seconds * float(fps) + 0.5f));
}

bool TestWorld::Until(const std::function<bool()>& cond, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (cond()) return true;
    runtime_.Frame();
  }
  // Checked once more so that a condition met by the last allowed frame still counts; with
  // maxFrames 0 this is the only check.
  if (cond()) return true;
  ADD_FAILURE() << "condition still false after " << maxFrames << " frames";
  return false;
}
