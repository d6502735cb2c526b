#pragma once
// The game's start scene drawn by the software renderer with the system's
// glyph metrics, as the runner's offscreen mode plays it: for tests that
// look at real pictures and real text sizes. Header only: the test
// executables that use it link the game and the SDL backends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"
#include "game/GameComponents.h"
#include "sdl/SdlFontMetrics.h"
#include "sdl/SdlRenderer.h"
#include "tests/support/TestWorld.h"

// A software renderer of that size; none, and a test failure, when SDL
// cannot make one.
inline std::unique_ptr<engine::SdlRenderer> SoftwareRenderer(int width, int height) {
  std::string error;
  std::unique_ptr<engine::SdlRenderer> renderer =
      engine::SdlRenderer::Offscreen(width, height, &error);
  if (!renderer) ADD_FAILURE() << error;
  return renderer;
}

class OffscreenRun {
 public:
  // Runs on the new world before the scene loads (to store a profile, say).
  using BeforeLoad = std::function<void(engine::World&)>;

  // The test world's options on a screen of that size, in that language.
  static engine::RuntimeOptions Options(int width, int height, int language) {
    engine::RuntimeOptions o = TestWorld::DefaultOptions();
    o.mode = engine::RunMode::Offscreen;
    o.language = language;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
  }

  // The renderer must outlive the run. A scene that does not load is a test
  // failure.
  OffscreenRun(const engine::RuntimeOptions& options, engine::IRenderer& renderer,
               const BeforeLoad& beforeLoad = {}) {
    engine::RuntimeBackends backends = TestWorld::Backends();
    backends.renderer = &renderer;
    backends.fonts = &fonts_;
    runtime_ = std::make_unique<engine::Runtime>(options, backends);
    RegisterGameComponents(runtime_->world().registry());
    if (beforeLoad) beforeLoad(runtime_->world());
    std::string error;
    loaded_ = runtime_->LoadScene("Main", &error);
    EXPECT_TRUE(loaded_) << error;
  }

  bool loaded() const { return loaded_; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->Frame();
  }
  // Frames until done holds (checked before each frame), at most maxFrames.
  bool Until(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) runtime_->Frame();
    return done();
  }

 private:
  engine::SdlFontMetrics fonts_;
  std::unique_ptr<engine::Runtime> runtime_;
  bool loaded_ = false;
};
