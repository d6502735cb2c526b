// The `ringblade` executable: reads the flags and hands over to one of the
// three runs (window, offscreen surface, headless).
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/RunLog.h"
#include "app/Runs.h"
#include "engine/platform/DataPaths.h"
#include "engine/runtime/Replay.h"
#include "engine/runtime/RunnerOptions.h"

namespace {

engine::RunnerOptions Defaults() {
  engine::RunnerOptions d;
  d.runtime.contentRoot = RB_CONTENT_DIR;
  d.runtime.generatedRoot = RB_GENERATED_DIR;
  d.runtime.scene = "Main";
  // A phone platform's simulated host behaves as its default profile says.
  d.runtime.hostProfile = d.runtime.contentRoot + "/host/phone.json";
  return d;
}

// A bad command line or an unreadable replay: one line, exit 2.
int Refuse(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return 2;
}

// The run a replay recorded: its flags and screen, this command line's way
// of showing it. Empty on success, else the line to print.
std::string TakeReplay(const std::vector<std::string>& args, const engine::Replay& replay,
                       engine::RunnerOptions& o) {
  std::vector<std::string> all = replay.args;
  all.insert(all.end(), args.begin(), args.end());
  const std::string shown = o.replay.empty() ? o.rerecord : o.replay;
  const bool offscreen = o.runtime.mode == engine::RunMode::Offscreen;
  const int width = o.runtime.screenWidth, height = o.runtime.screenHeight;
  engine::RunnerParse parsed = engine::ParseRunnerOptions(all, Defaults());
  if (!parsed.ok) return "ringblade: the replay " + shown + " asks for " + parsed.error;
  const int frames = o.frames;
  o = parsed.options;
  if (offscreen && (width != replay.screenWidth || height != replay.screenHeight))
    return "ringblade: the replay " + shown + " was recorded at " +
           std::to_string(replay.screenWidth) + "x" + std::to_string(replay.screenHeight) +
           "; give --offscreen that size (see --help)";
  o.runtime.screenWidth = replay.screenWidth;
  o.runtime.screenHeight = replay.screenHeight;
  o.runtime.hostProfileText = replay.hostProfile;
  o.runtime.replay = &replay;
  o.runtime.checkReplay = o.rerecord.empty();
  // Played back: to where the recording stopped (or sooner, by --frames).
  // Re-recorded: a run the game finished plays until it finishes again.
  o.frames = frames > 0 ? std::min<int64_t>(frames, replay.endFrame) : int(replay.endFrame);
  if (!o.rerecord.empty()) {
    o.record = o.rerecord + ".new";
    if (replay.finished) o.frames = 0;
  }
  return "";
}

// A recorded run must be repeatable from its replay alone: a run without a
// seed gets one, and its clock starts at this minute instead of reading
// the real one.
void PinChance(engine::RunnerOptions& o, std::vector<std::string>& args) {
  if (o.runtime.seed) return;
  o.runtime.seed = std::random_device{}();
  args.insert(args.end(), {"--seed", std::to_string(*o.runtime.seed)});
  if (o.runtime.startDate || o.runtime.startMinute) return;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16], time[8];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  std::strftime(time, sizeof time, "%H:%M", &local);
  engine::RunnerParse pinned = engine::ParseRunnerOptions({"--date", date, "--time", time});
  o.runtime.startDate = pinned.options.runtime.startDate;
  o.runtime.startMinute = pinned.options.runtime.startMinute;
  args.insert(args.end(), {"--date", date, "--time", time});
}

// What the replay keeps of the command line. A window always records, into
// the data folder, so that a crash or the developer's save key has the run
// at hand.
void PrepareRecording(engine::RunnerOptions& o) {
  const bool window = o.runtime.mode == engine::RunMode::Windowed;
  if (o.record.empty() && !(window && !o.runtime.replay)) return;
  std::vector<std::string> args;
  for (size_t i = 0; i < o.playArgs.size(); ++i) {
    if (o.playArgs[i] == "--host-profile") {
      ++i;  // its text travels instead
      continue;
    }
    args.push_back(o.playArgs[i]);
  }
  if (o.runtime.replay) args = o.runtime.replay->args;
  PinChance(o, args);
  o.runtime.recordArgs = args;
  o.runtime.gameVersion = RB_GAME_VERSION;
  o.runtime.recordPath = o.record;
  if (o.record.empty()) {
    std::string dir = engine::DataPaths::PrepareUserDataDir(o.runtime.dataDir);
    if (dir.empty()) return;
    o.runtime.recordPath = dir + "/" + kLastRunReplay;
    o.runtime.recordOptional = true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::RunnerParse parsed = engine::ParseRunnerOptions(args, Defaults());
  if (!parsed.ok) return Refuse(parsed.error);
  engine::RunnerOptions options = parsed.options;
  if (options.help) {
    std::fputs(engine::RunnerUsage().c_str(), stdout);
    return 0;
  }
  std::optional<engine::ReplayRead> replay;
  if (!options.replay.empty() || !options.rerecord.empty()) {
    if (!options.playArgs.empty())
      return Refuse("ringblade: a replay plays with the flags it was recorded with; drop " +
                    options.playArgs.front() + " (see --help)");
    replay = engine::LoadReplay(options.replay.empty() ? options.rerecord : options.replay);
    if (!replay->ok) return Refuse("ringblade: cannot play the replay " + replay->error);
    std::string refused = TakeReplay(args, replay->replay, options);
    if (!refused.empty()) return Refuse(refused);
  }
  // Static: a page plays on after main has returned.
  static RunLog log(options);
  PrepareRecording(options);
  int code = 1;
  switch (options.runtime.mode) {
    case engine::RunMode::Headless:
      code = RunHeadless(options, log);
      break;
    case engine::RunMode::Offscreen:
      code = RunOffscreen(options, log);
      break;
    case engine::RunMode::Windowed:
      code = RunWindowed(options, log);
      break;
  }
  SDL_Quit();  // whatever SDL started on the way, its D-Bus link too
  return code;
}
