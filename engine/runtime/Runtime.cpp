#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/content/AssetManifest.h"
#include "engine/content/Assets.h"
#include "engine/content/LoadValidators.h"
#include "engine/content/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/HostCallbackSystem.h"
#include "engine/platform/HostLog.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Replay.h"
#include "engine/runtime/ReplayPlayer.h"
#include "engine/runtime/ReplayRecorder.h"
#include "engine/runtime/Spinner.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Moves a manual clock with the frames, so that a seeded run reads the same
// dates every time however fast it runs. It follows the total of the frame
// times, so rounding does not pile up frame after frame; time spent in the
// background is added when the app comes back.
class FrameClock final : public WorldSystem {
 public:
  FrameClock(ManualClock* clock, DateTime start) : clock_(clock), startTicks_(start.Ticks()) {}
  FrameOrder order() const override { return FrameOrder::Clock; }
  void BeginFrame(World& world) override {
    int64_t elapsed = std::llround(world.time().unscaledTime * 1e7);
    clock_->Set(DateTime::FromTicks(startTicks_ + elapsed));
  }
  void Skip(double seconds) { startTicks_ += std::llround(seconds * 1e7); }

 private:
  ManualClock* clock_;
  int64_t startTicks_;
};

namespace {

// The share feature saves what is on screen through the drawing backend.
class RendererCapture final : public ScreenCapture {
 public:
  explicit RendererCapture(IRenderer* renderer) : renderer_(renderer) {}
  bool Capture(const std::string& path) override { return renderer_->Capture(path); }

 private:
  IRenderer* renderer_;
};

// Makes the profile durable when the app leaves the screen: a phone may
// end a background app without warning. Writes that had to wait for a
// locked file are tried again once a frame.
class SettingsFlush final : public WorldSystem {
 public:
  explicit SettingsFlush(ISettingsStore* store) : store_(store) {}
  void BeginFrame(World& world) override {
    (void)world;
    store_->RetryPending();
  }
  void ApplicationPause(World& world, bool paused) override {
    (void)world;
    if (paused) store_->Flush();
  }

 private:
  ISettingsStore* store_;
};

// Scene files may bind interface controls only to operations that exist.
void CheckBindings(Component& c, ValidationContext& ctx) {
  auto report = [&ctx](const std::string& field, const std::string& message) {
    ctx.Error(field, message);
  };
  CheckUiBindings(c, ctx.world().registry(), report);
}

bool AnyComponent(const Component*) {
  return true;
}

ScreenOrientation OrientationOf(int width, int height) {
  return height > width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

}  // namespace

Runtime::Runtime(RuntimeOptions options, RuntimeBackends backends)
    : options_(std::move(options)), backends_(backends), world_(std::make_unique<World>()) {
  world_->MakeCurrent();
  SetUpDevice();
  SetUpDeterminism();
  SetUpServices();
  SetUpReplay();
  LoadAssets();
}

Runtime::~Runtime() = default;

void Runtime::SetUpDevice() {
  DeviceInfo& d = world_->device();
  d.platform = options_.platform;
  d.isEditor = options_.platform == RuntimePlatform::PC;
  d.systemLanguage = options_.language;
  SetScreenSize(options_.screenWidth, options_.screenHeight);
}

void Runtime::SetScreenSize(int width, int height) {
  DeviceInfo& d = world_->device();
  d.SetScreen(width, height);
  d.orientation = OrientationOf(width, height);
}

void Runtime::SetUpDeterminism() {
  if (options_.seed) {
    uint32_t seed = *options_.seed;
    world_->random().InitState(int32_t(seed));
    guids_ = std::make_unique<SeededGuidSource>(seed);
    world_->SetGuids(guids_.get());
  } else {
    // A player's run differs each time; the identifiers are real already.
    world_->random().InitState(int32_t(std::random_device{}()));
  }
  if (!options_.seed && !options_.startDate && !options_.startMinute) return;
  // A set clock keeps universal time equal to local time.
  DateTime start = options_.seed ? DateTime{2026, 1, 1, 12, 0, 0} : SystemClock().LocalNow();
  if (const std::optional<DateTime>& day = options_.startDate)
    start = DateTime{day->year, day->month, day->day, 12, 0, 0};
  if (options_.startMinute)
    start = DateTime{
        start.year, start.month, start.day, *options_.startMinute / 60, *options_.startMinute % 60,
        0};
  auto clock = std::make_unique<ManualClock>(start);
  frameClock_ = world_->OwnService(std::make_unique<FrameClock>(clock.get(), start));
  world_->SetClock(clock.get());
  clock_ = std::move(clock);
}

void Runtime::SetUpSettings() {
  World& w = *world_;
  ISettingsStore* store = nullptr;
  if (options_.replay) {
    // A replay starts from the profile it recorded, and leaves the
    // player's own alone.
    store = w.OwnService(std::make_unique<MemorySettingsStore>());
    for (const auto& [key, value] : options_.replay->profile) store->SetString(key, value);
    w.device().persistentDataPath = DataPaths::PrepareUserDataDir(options_.dataDir);
  } else if (options_.settings == SettingsBackend::Memory) {
    store = w.OwnService(std::make_unique<MemorySettingsStore>());
  } else {
    auto sqlite = std::make_unique<SqliteSettingsStore>(options_.settingsFile);
    std::string dir = DataPaths::PrepareUserDataDir(options_.dataDir);
    w.device().persistentDataPath = dir;
    // Both log their own one line when the folder or the file cannot be used.
    if (!dir.empty()) sqlite->OpenInFolder(dir);
    store = w.OwnService(std::move(sqlite));
  }
  w.SetService<ISettingsStore>(store);
  w.OwnService(std::make_unique<SettingsFlush>(store));
}

// A desktop run answers nothing, as a development run must; a phone
// platform on the desktop gets the simulated phone, behaving as its profile
// says.
void Runtime::SetUpHost() {
  World& w = *world_;
  bool phone = options_.host == HostKind::SimulatedPhone ||
               (options_.host == HostKind::Automatic && options_.platform != RuntimePlatform::PC);
  HostBridge* host = nullptr;
  if (phone && backends_.phoneHost)
    host = w.OwnService(backends_.phoneHost(options_, &fatalError_));
  else if (phone)
    fatalError_ = "this runner has no simulated phone for a phone platform";
  if (!host) host = w.OwnService<HostBridge>(std::make_unique<DesktopHost>());
  phoneHost_ = phone && backends_.phoneHost;
  if (!options_.hostLog.empty()) {
    hostLog_ = std::make_unique<HostLog>();
    std::string error;
    if (hostLog_->Open(options_.hostLog, &error))
      host->SetLog(hostLog_.get());
    else if (fatalError_.empty())
      fatalError_ = error;
  }
  w.SetService<HostBridge>(host);
  callbacks_ = w.OwnService(std::make_unique<HostCallbackSystem>(*host));
}

void Runtime::SetUpServices() {
  World& w = *world_;
  SetUpSettings();
  w.OwnService(std::make_unique<Resources>(options_.contentRoot + "/resources"));
  SetUpHost();
  w.OwnService(std::make_unique<InputState>())->SetSource(backends_.input);
  w.OwnService(std::make_unique<PhysicsWorld>());
  w.OwnService(std::make_unique<UiSystem>());
  SetUpMedia();
  SetUpContent();
}

// Sound, glyphs and drawing: the runner's backends, or the stand-ins.
void Runtime::SetUpMedia() {
  World& w = *world_;
  IFontMetrics* fonts = backends_.fonts;
  if (!fonts) {
    fixedFonts_ = std::make_unique<FixedFontMetrics>();
    fonts = fixedFonts_.get();
  }
  w.SetService<IFontMetrics>(fonts);

  IAudioDevice* audio = backends_.audio;
  if (!audio) {
    silentAudio_ = std::make_unique<SilentAudioDevice>();
    audio = silentAudio_.get();
  }
  w.SetService<IAudioDevice>(audio);
  w.OwnService(std::make_unique<AudioSystem>(audio));

  w.OwnService(std::make_unique<RenderSystem>())->SetRenderer(backends_.renderer);
  if (backends_.renderer)
    w.SetService<ScreenCapture>(
        w.OwnService(std::make_unique<RendererCapture>(backends_.renderer)));
}

// What scene files may contain, and where they are read from.
void Runtime::SetUpContent() {
  World& w = *world_;
  RegisterPhysicsComponents(w.registry());
  RegisterRenderComponents(w.registry());
  RegisterUiComponents(w.registry());
  RegisterAudioComponents(w.registry());
  w.registry().Register<Spinner>();
  w.OwnService(std::make_unique<AssetRegistry>());
  LoadValidators::Of(w).Add(&AnyComponent, &CheckBindings);
  SceneLoader::Install(w, options_.contentRoot);
  auto launch = std::make_unique<LaunchRequests>(options_.launch);
  launch->seed = options_.seed;
  w.OwnService(std::move(launch));
}

// The generated art and sound first, then the manifests authored next to
// the content (content/<folder>/manifest.json, in name order).
void Runtime::LoadAssets() {
  namespace fs = std::filesystem;
  std::vector<fs::path> manifests;
  std::error_code ec;
  fs::path generated = fs::path(options_.generatedRoot) / "manifest.json";
  if (!options_.generatedRoot.empty() && fs::exists(generated, ec)) manifests.push_back(generated);
  std::vector<fs::path> authored;
  if (!options_.contentRoot.empty())
    for (const auto& entry : fs::directory_iterator(options_.contentRoot, ec))
      if (fs::exists(entry.path() / "manifest.json", ec))
        authored.push_back(entry.path() / "manifest.json");
  std::sort(authored.begin(), authored.end());
  manifests.insert(manifests.end(), authored.begin(), authored.end());

  AssetRegistry& assets = *world_->Service<AssetRegistry>();
  for (const fs::path& m : manifests) AssetManifest::Load(m.string(), assets, errors_);
}

// A phone platform's simulated host behaves as its profile says; the
// replay keeps the profile's text, since the file may change.
std::string Runtime::HostProfileText() const {
  if (!phoneHost_) return "";
  if (!options_.hostProfileText.empty()) return options_.hostProfileText;
  std::ifstream in(options_.hostProfile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Runtime::SetUpReplay() {
  World& w = *world_;
  InputState* input = w.Service<InputState>();
  if (options_.replay) {
    player_ = std::make_unique<ReplayPlayer>(*options_.replay, options_.checkReplay);
    input->SetSource(player_.get());
    callbacks_->SetWatcher([this](const HostBridge::Callback& callback) {
      player_->Delivered(world_->time().frameCount, callback);
    });
  }
  if (options_.recordPath.empty() || !fatalError_.empty()) return;
  Replay header;
  header.game = options_.gameVersion;
  header.seed = options_.seed.value_or(0);
  header.args = options_.recordArgs;
  header.screenWidth = options_.screenWidth;
  header.screenHeight = options_.screenHeight;
  header.fontGlyphs = backends_.fonts != nullptr;
  header.hostProfile = HostProfileText();
  header.profile = w.Service<ISettingsStore>()->Entries();
  auto recorder = std::make_unique<ReplayRecorder>();
  std::string error;
  if (!recorder->Open(options_.recordPath, header, &error)) {
    if (options_.recordOptional)
      errors_.push_back(error);
    else
      fatalError_ = error;
    return;
  }
  recorder_ = std::move(recorder);
  recorder_->Wrap(player_ ? static_cast<IInputSource*>(player_.get()) : backends_.input);
  input->SetSource(recorder_.get());
  callbacks_->SetWatcher([this](const HostBridge::Callback& callback) {
    if (player_) player_->Delivered(world_->time().frameCount, callback);
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Host;
    e.host = callback;
    recorder_->Note(e);
  });
}

void Runtime::WindowResized(int width, int height) {
  SetScreenSize(width, height);
  if (!recorder_) return;
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::Resize;
  e.width = width;
  e.height = height;
  recorder_->Note(e);
}

void Runtime::SetPaused(bool paused, double secondsAway) {
  if (!paused && frameClock_) frameClock_->Skip(secondsAway);
  world_->SetApplicationPaused(paused);
  if (!recorder_) return;
  ReplayEvent e;
  e.kind = paused ? ReplayEvent::Kind::Pause : ReplayEvent::Kind::Resume;
  e.secondsAway = paused ? 0 : secondsAway;
  recorder_->Note(e);
}

void Runtime::Frame() {
  if (player_)
    for (const ReplayEvent& e : player_->WindowEventsBefore(world_->time().frameCount + 1)) {
      if (e.kind == ReplayEvent::Kind::Resize) WindowResized(e.width, e.height);
      if (e.kind == ReplayEvent::Kind::Pause || e.kind == ReplayEvent::Kind::Resume)
        SetPaused(e.kind == ReplayEvent::Kind::Pause, e.secondsAway);
    }
  int fps = world_->targetFrameRate > 0 ? world_->targetFrameRate : 60;
  world_->frameTime = 1.0f / float(fps);
  world_->Frame(world_->frameTime);
  int64_t frame = world_->time().frameCount;
  if (player_) player_->AfterFrame(frame, world_->scene());
  if (recorder_) recorder_->AfterFrame(frame, world_->scene());
}

void Runtime::EndRun(bool finished) {
  int64_t frame = world_->time().frameCount;
  if (player_) player_->Ended(frame, finished, world_->scene());
  if (recorder_) recorder_->End(frame, finished, world_->scene());
}

std::string Runtime::replayDrift() const {
  return player_ ? player_->drift() : "";
}

bool Runtime::CloseFiles(std::string* error) {
  // A replay asked for must be whole; the window's precaution may fail.
  if (recorder_ && !options_.recordOptional && !recorder_->Healthy(error)) return false;
  if (!hostLog_) return true;
  world_->Service<HostBridge>()->SetLog(nullptr);
  const bool closed = hostLog_->Close(error);
  hostLog_.reset();
  return closed;
}

bool Runtime::LoadScene(const std::string& name, std::string* error) {
  if (!world_->LoadSceneNow(name, error)) return false;
  // 60 is the default: anything else was the game's own choice.
  if (world_->targetFrameRate == 60 && world_->scene().settings.targetFrameRate > 0)
    world_->targetFrameRate = world_->scene().settings.targetFrameRate;
  return true;
}

}  // namespace engine
