#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/RuntimeOptions.h"
#include "engine/scene/World.h"

namespace engine {

class IRenderer;
class IFontMetrics;
class IAudioDevice;
class IInputSource;
class HostBridge;
class HostLog;
class HostCallbackSystem;
class ReplayRecorder;
class ReplayPlayer;
class FrameClock;

// The outside world as the runner found it. Anything left null gets the
// engine's stand-in: nothing drawn, fixed-width glyphs, silent sound, no
// input but what is injected. Backends are not owned and must outlive the
// runtime.
struct RuntimeBackends {
  IRenderer* renderer = nullptr;
  IFontMetrics* fonts = nullptr;
  IAudioDevice* audio = nullptr;
  IInputSource* input = nullptr;
  // Builds the simulated phone a phone platform gets on the desktop, as the
  // options' profile says (a profile that does not load sets error). The
  // phone is the game's: without it such a run cannot start.
  using PhoneHostMaker = std::unique_ptr<HostBridge> (*)(const RuntimeOptions&, std::string* error);
  PhoneHostMaker phoneHost = nullptr;
};

// One World with every engine service, created in dependency order:
// settings, resources, host bridge and its callbacks, input, physics,
// interface, audio, rendering, assets and the scene loader.
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options, RuntimeBackends backends = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  World& world() { return *world_; }
  const RuntimeOptions& options() const { return options_; }
  // Problems met while assembling (an unreadable asset manifest, say); the
  // runtime still works without the affected assets.
  const std::vector<std::string>& errors() const { return errors_; }
  // A problem the run must not start with (a host profile that does not
  // load, a host log that cannot be written); empty when there is none.
  const std::string& fatalError() const { return fatalError_; }

  // Loads a scene of the content folder by name now; its frame rate applies
  // unless the game chose another while it loaded.
  bool LoadScene(const std::string& name, std::string* error);
  // One frame of fixed length: one over the game's frame rate, however
  // long it took to compute.
  void Frame();
  // The screen's size: the device follows, and with it the orientation.
  void SetScreenSize(int width, int height);
  // Closes the files the run wrote for later reading (the host log, the
  // replay it was asked to record); false, with the reason, when one of
  // them did not reach the disk whole.
  bool CloseFiles(std::string* error);
  // The window changed size: the same, kept by a replay being recorded.
  void WindowResized(int width, int height);
  // The app went to the background or came back after secondsAway: the
  // clock moves on by that time, the pause callbacks run. A replay keeps it.
  void SetPaused(bool paused, double secondsAway);

  // Replays. The run has stopped after its last frame, finished by the
  // game or not: the recording gets its end line, a replay being played
  // back checks where it ended.
  void EndRun(bool finished);
  bool playingBack() const { return player_ != nullptr; }
  // How the run played back differs from its replay; empty while it follows.
  std::string replayDrift() const;
  // The run being recorded, or null.
  ReplayRecorder* recorder() { return recorder_.get(); }

 private:
  void SetUpDevice();
  void SetUpDeterminism();
  void SetUpSettings();
  void SetUpHost();
  void SetUpServices();
  void SetUpMedia();
  void SetUpContent();
  void LoadAssets();
  void SetUpReplay();
  std::string HostProfileText() const;

  RuntimeOptions options_;
  RuntimeBackends backends_;
  std::vector<std::string> errors_;
  std::string fatalError_;
  std::unique_ptr<HostLog> hostLog_;
  bool phoneHost_ = false;  // the run talks to the simulated phone
  std::unique_ptr<IClock> clock_;
  FrameClock* frameClock_ = nullptr;
  HostCallbackSystem* callbacks_ = nullptr;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::unique_ptr<ReplayPlayer> player_;
  std::unique_ptr<IGuidSource> guids_;
  std::unique_ptr<IAudioDevice> silentAudio_;
  std::unique_ptr<IFontMetrics> fixedFonts_;
  std::unique_ptr<World> world_;  // last: goes first, while the above still exist
};

}  // namespace engine
