#include "app/Runs.h"

#include <SDL.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/RunLog.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DataPaths.h"
#include "engine/runtime/FramePacer.h"
#include "engine/runtime/LaunchRequests.h"
#include "engine/runtime/ReplayRecorder.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneChecksum.h"
#include "game/GameComponents.h"
#include "game/services/SimulatedPhoneHost.h"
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

// The developer's quiet save: the run so far, as a replay in the data folder.
constexpr engine::Key kSaveReplayKey = engine::Key::F9;

void SaveReplayOnRequest(const RunnerOptions& o, Runtime& runtime) {
  engine::ReplayRecorder* recorder = runtime.recorder();
  if (!o.runtime.launch.dev || !recorder) return;
  engine::InputState* input = runtime.world().Service<engine::InputState>();
  if (!input || !input->GetKeyDown(kSaveReplayKey)) return;
  std::string dir = engine::DataPaths::PrepareUserDataDir(o.runtime.dataDir);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[40];
  std::strftime(name, sizeof name, "replay-%Y%m%d-%H%M%S.rbr", &local);
  std::string path = dir + "/" + name, error;
  engine::World& world = runtime.world();
  if (recorder->SaveCopy(path, world.time().frameCount, world.scene(), &error))
    std::fprintf(stderr, "ringblade: replay saved to %s\n", path.c_str());
  else
    std::fprintf(stderr, "ringblade: %s\n", error.c_str());
}

// One frame, then the game's report lines; false once the game has
// finished, or a replay being played back drifted.
bool PlayFrame(const RunnerOptions& o, Runtime& runtime) {
  runtime.Frame();
  if (runtime.world().time().frameCount == 1) ReportUnhonoured(o, runtime);
  for (const std::string& line : Launch(runtime).TakeReportLines())
    std::printf("%s\n", line.c_str());
  SaveReplayOnRequest(o, runtime);
  return !Launch(runtime).finished() && runtime.replayDrift().empty();
}

// On a crash the replay being recorded gets its end line (a window's is
// kept under another name), so the crash comes with its replay. Only
// async-signal-safe calls from here on.
struct CrashReplay {
  engine::ReplayRecorder* recorder = nullptr;
  std::string from, to, note;
};
CrashReplay gCrash;

void OnCrash(int signal) {
  gCrash.recorder->WriteCrashEnd();
  if (!gCrash.to.empty()) ::rename(gCrash.from.c_str(), gCrash.to.c_str());
  ssize_t ignored = ::write(STDERR_FILENO, gCrash.note.data(), gCrash.note.size());
  (void)ignored;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void KeepReplayOnCrash(const RunnerOptions& o, Runtime& runtime) {
  if (!runtime.recorder()) return;
  gCrash.recorder = runtime.recorder();
  gCrash.from = runtime.recorder()->path();
  gCrash.to.clear();
  if (o.record.empty())
    gCrash.to = std::filesystem::path(gCrash.from).replace_filename(kCrashReplay).string();
  gCrash.note = "ringblade: crashed; the replay so far is in " +
                (gCrash.to.empty() ? gCrash.from : gCrash.to) + "\n";
  for (int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(s, OnCrash);
}

// The run is over: its replay gets its end line, or the replay it played
// back is checked to the end. 1 (with the line on stderr) when it drifted.
int EndRun(const RunnerOptions& o, Runtime& runtime) {
  runtime.EndRun(Launch(runtime).finished());
  if (runtime.recorder()) gCrash.recorder = nullptr;
  const std::string shown = o.replay.empty() ? o.rerecord : o.replay;
  if (std::string drift = runtime.replayDrift(); !drift.empty()) {
    std::fprintf(stderr, "ringblade: the replay %s %s\n", shown.c_str(), drift.c_str());
    return 1;
  }
  if (!o.rerecord.empty()) {
    std::error_code ec;
    std::filesystem::rename(o.record, o.rerecord, ec);
    if (ec) {
      std::fprintf(stderr, "ringblade: cannot replace %s: %s\n", o.rerecord.c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  return 0;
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
std::unique_ptr<Runtime> Start(const RunnerOptions& o, RuntimeBackends backends, RunLog& log,
                               int& exitCode) {
  exitCode = 1;
  backends.phoneHost = &SimulatedPhoneHost::ForRun;
  auto runtime = std::make_unique<Runtime>(o.runtime, backends);
  if (!runtime->fatalError().empty()) {
    std::fprintf(stderr, "ringblade: %s\n", runtime->fatalError().c_str());
    return nullptr;
  }
  for (const std::string& e : runtime->errors()) engine::Log::Error(e);
  RegisterGameComponents(runtime->world().registry());
  if (o.runtime.scene.empty()) return runtime;
  std::string error;
  log.Hold();
  const bool loaded = runtime->LoadScene(o.runtime.scene, &error);
  // The game judges some flag values against its content while the scene
  // loads; a refused run prints its one line and none of the load's.
  const std::string& refusal = Launch(*runtime).refusal();
  log.Release(refusal.empty());
  if (!refusal.empty()) {
    std::fprintf(stderr, "ringblade: %s (see --help)\n", refusal.c_str());
    exitCode = 2;
    return nullptr;
  }
  if (!loaded) {
    std::fprintf(stderr, "ringblade: cannot load scene %s: %s\n", o.runtime.scene.c_str(),
                 error.c_str());
    return nullptr;
  }
  KeepReplayOnCrash(o, *runtime);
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
  runtime.WindowResized(width, height);
  engine::Log::Write("window: " + std::to_string(width) + "x" + std::to_string(height) +
                     (height > width ? " portrait" : " landscape"));
}

// The window's frame loop: events, one fixed-length frame, pacing, until the
// window closes (or --frames is reached). In the background no frames run.
void PlayInWindow(const RunnerOptions& o, Runtime& runtime, engine::SdlEvents& events) {
  engine::World& world = runtime.world();
  engine::FramePacer pacer(Seconds());
  bool paused = false;
  double pausedAt = 0;
  for (int frame = 0; o.frames == 0 || frame < o.frames;) {
    engine::AppEvents app = events.Pump();
    // A replay being watched has its own window changes.
    if (runtime.playingBack()) {
      app.resized = false;
      app.paused.reset();
    }
    if (app.resized) Resize(runtime, app.width, app.height);
    if (app.paused && *app.paused != paused) {
      paused = *app.paused;
      if (paused) pausedAt = Seconds();
      runtime.SetPaused(paused, paused ? 0 : Seconds() - pausedAt);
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

// A replay measures text as it was recorded, with the font or with the
// fixed-width stand-in: layout follows the widths.
engine::IFontMetrics* ReplayGlyphs(const RunnerOptions& o, engine::IFontMetrics* font) {
  return !o.runtime.replay || o.runtime.replay->fontGlyphs ? font : nullptr;
}

#ifdef __EMSCRIPTEN__
// The page calls back once per display refresh and frames run when they are
// due, at the game's rate. The window follows the browser window's size.
struct BrowserRun {
  RunnerOptions o;
  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<engine::SdlAudioDevice> audio;
  std::unique_ptr<engine::SdlEvents> events;
  std::unique_ptr<Runtime> runtime;
  engine::FramePacer pacer;
  double due = 0;
  int frame = 0;
  bool paused = false;
  double pausedAt = 0;
};

// A display refresh that comes a little early still plays its frame.
constexpr double kDueSlack = 0.004;

void FollowBrowserWindow(SDL_Window* window) {
  int width = EM_ASM_INT({ return window.innerWidth; });
  int height = EM_ASM_INT({ return window.innerHeight; });
  int current = 0, currentHeight = 0;
  SDL_GetWindowSize(window, &current, &currentHeight);
  if (width > 0 && height > 0 && (width != current || height != currentHeight))
    SDL_SetWindowSize(window, width, height);
}

void BrowserFrame(void* state) {
  BrowserRun& run = *static_cast<BrowserRun*>(state);
  Runtime& runtime = *run.runtime;
  FollowBrowserWindow(run.window->native());
  engine::AppEvents app = run.events->Pump();
  // A replay being watched has its own window changes.
  if (runtime.playingBack()) {
    app.resized = false;
    app.paused.reset();
  }
  if (app.resized) Resize(runtime, app.width, app.height);
  if (app.paused && *app.paused != run.paused) {
    run.paused = *app.paused;
    if (run.paused) run.pausedAt = Seconds();
    runtime.SetPaused(run.paused, run.paused ? 0 : Seconds() - run.pausedAt);
    engine::Log::Write(run.paused ? "app: paused" : "app: resumed");
    run.pacer = engine::FramePacer(Seconds());
  }
  const double now = Seconds();
  if (run.paused || now < run.due - kDueSlack) return;
  bool more = PlayFrame(run.o, runtime);
  if (++run.frame == 1)
    std::printf("ringblade: window open %dx%d\n", runtime.world().device().screenWidth,
                runtime.world().device().screenHeight);
  run.due = now + run.pacer.WaitAfterFrame(now, runtime.world().targetFrameRate);
  if (more && (run.o.frames == 0 || run.frame < run.o.frames)) return;
  emscripten_cancel_main_loop();
  EndRun(run.o, runtime);
  PrintSummary(run.o, runtime);
  FilesOutcome(runtime);
  GameOutcome(runtime);
}

// Copies the profile folder to the browser's lasting storage (the page's
// script serialises the copies).
void KeepProfile() {
  EM_ASM({ Module["ringbladeKeepProfile"](); });
}
#endif

}  // namespace

int RunHeadless(const RunnerOptions& o, RunLog& log) {
  int code = 1;
  // Only a replay from a window or an offscreen run measures with the font.
  std::unique_ptr<engine::SdlFontMetrics> fonts;
  if (o.runtime.replay && o.runtime.replay->fontGlyphs)
    fonts = std::make_unique<engine::SdlFontMetrics>();
  RuntimeBackends backends;
  backends.fonts = fonts.get();
  auto runtime = Start(o, backends, log, code);
  if (!runtime) return code;
  PlayUnattended(o, *runtime);
  code = EndRun(o, *runtime);
  PrintSummary(o, *runtime);
  return std::max({code, FilesOutcome(*runtime), GameOutcome(*runtime)});
}

int RunOffscreen(const RunnerOptions& o, RunLog& log) {
  std::string error;
  auto renderer =
      engine::SdlRenderer::Offscreen(o.runtime.screenWidth, o.runtime.screenHeight, &error);
  if (!renderer) {
    std::fprintf(stderr, "ringblade: %s\n", error.c_str());
    return 1;
  }
  RuntimeBackends backends;
  backends.renderer = renderer.get();
  backends.fonts = ReplayGlyphs(o, &renderer->fonts());
  int code = 1;
  auto runtime = Start(o, backends, log, code);
  if (!runtime) return code;
  PlayUnattended(o, *runtime);
  code = std::max(EndRun(o, *runtime), Screenshot(o, *renderer) ? 0 : 1);
  PrintSummary(o, *runtime);
  code = std::max(code, FilesOutcome(*runtime));
  return std::max(code, GameOutcome(*runtime));
}

int RunWindowed(const RunnerOptions& o, RunLog& log) {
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
#ifdef __EMSCRIPTEN__
  FollowBrowserWindow(window->native());
#endif
  int width = 0, height = 0;
  window->Size(&width, &height);
  // On the heap: a page plays on after main has returned.
  auto audio = std::make_unique<engine::SdlAudioDevice>();
  auto events = std::make_unique<engine::SdlEvents>(width, height);
  RuntimeBackends backends;
  backends.renderer = renderer.get();
  backends.fonts = ReplayGlyphs(o, &renderer->fonts());
  backends.audio = audio->Open() ? audio.get() : nullptr;
  backends.input = events.get();
  RunnerOptions sized = o;
  sized.runtime.screenWidth = width;
  sized.runtime.screenHeight = height;
#ifdef __EMSCRIPTEN__
  sized.runtime.settingsFile = {.writeAheadLog = false, .written = KeepProfile};
#endif
  int code = 1;
  auto runtime = Start(sized, backends, log, code);
  if (!runtime) return code;
#ifdef __EMSCRIPTEN__
  // Everything stays for the page's life; the browser calls the frames.
  auto* run = new BrowserRun{o,
                             std::move(window),
                             std::move(renderer),
                             std::move(audio),
                             std::move(events),
                             std::move(runtime),
                             engine::FramePacer(Seconds())};
  emscripten_set_main_loop_arg(BrowserFrame, run, 0, true);
#endif
  PlayInWindow(o, *runtime, *events);
  code = std::max(EndRun(o, *runtime), Screenshot(o, *renderer) ? 0 : 1);
  PrintSummary(o, *runtime);
  code = std::max(code, FilesOutcome(*runtime));
  return std::max(code, GameOutcome(*runtime));
}
