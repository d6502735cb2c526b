#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/runtime/LaunchRequests.h"

namespace engine {

struct Replay;

enum class RunMode {
  Windowed,   // a window, the GPU renderer and the sound card
  Offscreen,  // the software renderer on a surface; no window, no sound
  Headless,   // nothing drawn, nothing heard
};

enum class SettingsBackend {
  Sqlite,  // the profile file in the data folder
  Memory,  // forgotten at exit (tests)
};

enum class HostKind {
  Automatic,  // the desktop host on PC, the simulated phone elsewhere
  Desktop,
  SimulatedPhone,
};

// How one run of the engine is assembled.
struct RuntimeOptions {
  RunMode mode = RunMode::Windowed;
  // A fixed seed makes the run repeatable: the shared random generator, the
  // identifiers and the clock all derive from it.
  std::optional<uint32_t> seed;
  // The game's local date and time at the start, when the command line sets
  // them; the clock then runs on with the frames. A date alone starts at
  // noon, a time alone on the day the run would have started on.
  std::optional<DateTime> startDate;  // the day only
  std::optional<int> startMinute;     // minutes after midnight
  std::string contentRoot;            // authored content: scenes, texts, tables
  std::string generatedRoot;          // generated art and sound (with its manifest)
  std::string dataDir;                // empty: the user's data folder
  SettingsBackend settings = SettingsBackend::Sqlite;
  SqliteSettingsOptions settingsFile;
  HostKind host = HostKind::Automatic;
  // How the simulated phone behaves (a PhoneProfile file); empty: it answers
  // only what a test scripts.
  std::string hostProfile;
  // The profile's text, used instead of the file when set (a replay
  // carries it).
  std::string hostProfileText;
  // Where every host command and callback is written; empty: nowhere.
  std::string hostLog;
  int language = language::kEnglish;
  RuntimePlatform platform = RuntimePlatform::PC;
  int screenWidth = 1280;
  int screenHeight = 720;
  std::string scene;      // loaded at start; empty: none
  LaunchRequests launch;  // becomes the World's LaunchRequests service

  // The run's replay is written there as it goes (empty: none), keeping
  // recordArgs as the flags that change play; the run needs a seed. When
  // the file cannot be written the run does not start, unless recording
  // is only a precaution (recordOptional).
  std::string recordPath;
  std::vector<std::string> recordArgs;
  bool recordOptional = false;
  std::string gameVersion;
  // A replay to play back (not owned): its profile, kept in memory, and its
  // input, nothing else. checkReplay false only feeds the input.
  const Replay* replay = nullptr;
  bool checkReplay = true;
};

}  // namespace engine
