#include "app/Runs.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/FramePacer.h"
#include "engine/runtime/LaunchRequests.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneChecksum.h"
#include "game/GameComponents.h"
#include "sdl/SdlAudioDevice.h"
#include "sdl/SdlEvents.h"
#include "sdl/SdlFontMetrics.h"
#include "sdl/SdlRenderer.h"
#include "sdl/SdlWindow.h"

using engine::RunnerOptions;
using engine::Runtime;
using engine::RuntimeBackends;

namespace {

// Runs with no one watching stop by themselves.
constexpr int kUnattendedFrames = 600;

engine::LaunchRequests& Launch(Runtime& runtime) {
  return *runtime.world().Service<engine::LaunchRequests>();
}

// Names, once, the flags the game did not take on in its first frame.
void ReportUnhonoured(const RunnerOptions& o, Runtime& runtime) {
  std::string line;
  for (const std::string& flag : o.gameFlags)
    if (!Launch(runtime).IsHonoured(flag)) line += " " + flag;
  if (!line.empty())
    std::fprintf(stderr, "ringblade: accepted, not honoured yet:%s\n", line.c_str());
}

// One frame, then the game's report lines; false once the game has finished.
bool PlayFrame(const RunnerOptions& o, Runtime& runtime) {
  runtime.Frame();
  if (runtime.world().time().frameCount == 1) ReportUnhonoured(o, runtime);
  for (const std::string& line : Launch(runtime).TakeReportLines())
    std::printf("%s\n", line.c_str());
  return !Launch(runtime).finished();
}

// Runs without a window stop after --frames N, else when the game has played
// the rounds it took on, else after a fixed number of frames.
void PlayUnattended(const RunnerOptions& o, Runtime& runtime) {
  bool untilFinished = o.frames == 0 && Launch(runtime).IsHonoured("--rounds");
  int limit = o.frames > 0 ? o.frames : kUnattendedFrames;
  for (int i = 0; untilFinished || i < limit; ++i)
    if (!PlayFrame(o, runtime)) break;
}

// The runtime with its scene loaded; none, with the exit code to give, when
// the run cannot start.
std::unique_ptr<Runtime> Start(const RunnerOptions& o, RuntimeBackends backends, int& exitCode) {
  exitCode = 1;
  auto runtime = std::make_unique<Runtime>(o.runtime, backends);
  if (!runtime->fatalError().empty()) {
    std::fprintf(stderr, "ringblade: %s\n", runtime->fatalError().c_str());
    return nullptr;
  }
  for (const std::string& e : runtime->errors()) engine::Log::Error(e);
  RegisterGameComponents(runtime->world().registry());
  if (o.runtime.scene.empty()) return runtime;
  std::string error;
  std::vector<std::pair<engine::LogLevel, std::string>> held;
  const int holding = engine::Log::AddSink(
      [&held](engine::LogLevel level, std::string_view line) { held.emplace_back(level, line); });
  const bool loaded = runtime->LoadScene(o.runtime.scene, &error);
  engine::Log::RemoveSink(holding);
  // The game judges some flag values against its content while the scene
  // loads; a refused run prints its one line and none of the load's.
  if (const std::string& refusal = Launch(*runtime).refusal(); !refusal.empty()) {
    std::fprintf(stderr, "ringblade: %s (see --help)\n", refusal.c_str());
    exitCode = 2;
    return nullptr;
  }
  for (const auto& [level, line] : held) engine::Log::Emit(level, line);
  if (!loaded) {
    std::fprintf(stderr, "ringblade: cannot load scene %s: %s\n", o.runtime.scene.c_str(),
                 error.c_str());
    return nullptr;
  }
  return runtime;
}

// The closing line of --report json, after the game's round lines.
void PrintSummary(const RunnerOptions& o, Runtime& runtime) {
  if (!o.runtime.launch.report) return;
  nlohmann::ordered_json summary;
  summary["rounds"] = Launch(runtime).reportedCount();
  summary["scene"] = o.runtime.scene;
  summary["seed"] = o.runtime.seed ? nlohmann::ordered_json(*o.runtime.seed) : nullptr;
  summary["frames"] = runtime.world().time().frameCount;
  summary["run_seconds"] = runtime.world().time().time;
  summary["checksum"] = engine::SceneChecksum(runtime.world().scene());
  // The game's totals over its rounds; a game that keeps none gives an empty object.
  summary["totals"] = nlohmann::ordered_json::parse(Launch(runtime).totals(), nullptr, false);
  if (!summary["totals"].is_object()) summary["totals"] = nlohmann::ordered_json::object();
  nlohmann::ordered_json line;
  line["summary"] = std::move(summary);
  std::printf("%s\n", line.dump().c_str());
}

// 0 when the game's run went through, 1 (with the reason on stderr) when it failed.
int GameOutcome(Runtime& runtime) {
  const std::string& failure = Launch(runtime).failure();
  if (failure.empty()) return 0;
  std::fprintf(stderr, "ringblade: %s\n", failure.c_str());
  return 1;
}

bool Screenshot(const RunnerOptions& o, engine::SdlRenderer& renderer) {
  if (o.screenshot.empty()) return true;
  std::string error;
  if (renderer.Capture(o.screenshot, &error)) return true;
  std::fprintf(stderr, "ringblade: cannot write the screenshot %s (%s)\n", o.screenshot.c_str(),
               error.c_str());
  return false;
}

// 0 when every file the run wrote reached the disk, 1 (with the reason) when not.
int FilesOutcome(Runtime& runtime) {
  std::string error;
  if (runtime.CloseFiles(&error)) return 0;
  std::fprintf(stderr, "ringblade: %s\n", error.c_str());
  return 1;
}

double Seconds() {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void Resize(Runtime& runtime, int width, int height) {
  runtime.SetScreenSize(width, height);
  engine::Log::Write("window: " + std::to_string(width) + "x" + std::to_string(height) +
                     (height > width ? " portrait" : " landscape"));
}

// The window's frame loop: events, one fixed-length frame, pacing, until the
// window closes (or --frames is reached). In the background no frames run.
void PlayInWindow(const RunnerOptions& o, Runtime& runtime, engine::SdlEvents& events) {
  engine::World& world = runtime.world();
  engine::FramePacer pacer(Seconds());
  bool paused = false;
  for (int frame = 0; o.frames == 0 || frame < o.frames;) {
    engine::AppEvents app = events.Pump();
    if (app.resized) Resize(runtime, app.width, app.height);
    if (app.paused && *app.paused != paused) {
      paused = *app.paused;
      world.SetApplicationPaused(paused);
      engine::Log::Write(paused ? "app: paused" : "app: resumed");
      pacer = engine::FramePacer(Seconds());  // the time away is not owed
    }
    if (app.quit) break;
    if (paused) {
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    bool more = PlayFrame(o, runtime);
    if (++frame == 1) {
      std::printf("ringblade: window open %dx%d\n", world.device().screenWidth,
                  world.device().screenHeight);
      std::fflush(stdout);
    }
    if (!more) break;
    double wait = pacer.WaitAfterFrame(Seconds(), world.targetFrameRate);
    if (wait > 0) SDL_Delay(Uint32(wait * 1000));
  }
}

}  // namespace

int RunHeadless(const RunnerOptions& o) {
  int code = 1;
  auto runtime = Start(o, {}, code);
  if (!runtime) return code;
  PlayUnattended(o, *runtime);
  PrintSummary(o, *runtime);
  return std::max(FilesOutcome(*runtime), GameOutcome(*runtime));
}

int RunOffscreen(const RunnerOptions& o) {
  std::string error;
  auto renderer =
      engine::SdlRenderer::Offscreen(o.runtime.screenWidth, o.runtime.screenHeight, &error);
  if (!renderer) {
    std::fprintf(stderr, "ringblade: %s\n", error.c_str());
    return 1;
  }
  engine::SdlFontMetrics fonts;
  RuntimeBackends backends;
  backends.renderer = renderer.get();
  backends.fonts = &fonts;
  int code = 1;
  auto runtime = Start(o, backends, code);
  if (!runtime) return code;
  PlayUnattended(o, *runtime);
  code = Screenshot(o, *renderer) ? 0 : 1;
  PrintSummary(o, *runtime);
  code = std::max(code, FilesOutcome(*runtime));
  return std::max(code, GameOutcome(*runtime));
}

int RunWindowed(const RunnerOptions& o) {
  std::string error;
  auto window =
      engine::SdlWindow::Create("Ringblade", o.runtime.screenWidth, o.runtime.screenHeight, &error);
  if (!window) {
    std::fprintf(stderr, "ringblade: %s\n", error.c_str());
    return 1;
  }
  auto renderer = engine::SdlRenderer::ForWindow(window->native(), &error);
  if (!renderer) {
    std::fprintf(stderr, "ringblade: %s\n", error.c_str());
    return 1;
  }
  int width = 0, height = 0;
  window->Size(&width, &height);
  engine::SdlFontMetrics fonts;
  engine::SdlAudioDevice audio;
  engine::SdlEvents events(width, height);
  RuntimeBackends backends;
  backends.renderer = renderer.get();
  backends.fonts = &fonts;
  backends.audio = audio.Open() ? &audio : nullptr;
  backends.input = &events;
  RunnerOptions sized = o;
  sized.runtime.screenWidth = width;
  sized.runtime.screenHeight = height;
  int code = 1;
  auto runtime = Start(sized, backends, code);
  if (!runtime) return code;
  PlayInWindow(o, *runtime, events);
  code = Screenshot(o, *renderer) ? 0 : 1;
  PrintSummary(o, *runtime);
  code = std::max(code, FilesOutcome(*runtime));
  return std::max(code, GameOutcome(*runtime));
}
