#include "engine/runtime/Runtime.h"

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/FontMetrics.h"

namespace engine {
namespace {

// Moves a manual clock with the frames, so that a seeded run reads the same
// dates every time however fast it runs.
class FrameClock final : public WorldSystem {
 public:
  explicit FrameClock(ManualClock* clock) : clock_(clock) {}
  int order() const override { return -100; }
  void BeginFrame(World& world) override { clock_->Advance(world.time().unscaledDeltaTime); }

 private:
  ManualClock* clock_;
};

ScreenOrientation OrientationOf(int width, int height) {
  return height > width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

}  // namespace

Runtime::Runtime(RuntimeOptions options, RuntimeBackends backends)
    : options_(std::move(options)), backends_(backends), world_(std::make_unique<World>()) {
  world_->MakeCurrent();
  world_->frameTime = options_.frameTime;
  SetUpDevice();
  SetUpDeterminism();
  SetUpServices();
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
  if (!options_.seed) return;
  uint32_t seed = *options_.seed;
  world_->random().InitState(int32_t(seed));
  guids_ = std::make_unique<SeededGuidSource>(seed);
  world_->SetGuids(guids_.get());
  auto clock = std::make_unique<ManualClock>(DateTime{2026, 1, 1, 12, 0, 0});
  world_->OwnService(std::make_unique<FrameClock>(clock.get()));
  world_->SetClock(clock.get());
  clock_ = std::move(clock);
}

void Runtime::SetUpServices() {
  World& w = *world_;
  w.OwnService(std::make_unique<InputState>())->SetSource(backends_.input);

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

  RegisterAudioComponents(w.registry());
}

void Runtime::LoadAssets() {}

bool Runtime::LoadScene(const std::string& name, std::string* error) {
  return world_->LoadSceneNow(name, error);
}

}  // namespace engine
