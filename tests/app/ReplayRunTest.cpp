// The runner's replays: a run recorded with --record plays back with
// --replay to the same report in every kind of run, and a replay that
// cannot be played ends the run with one line and its exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/runtime/Replay.h"
#include "tests/app/PngImage.h"
#include "tests/app/RunnerProcess.h"

namespace {

// These flags go to the recording run only. Playback repeats just the report format, because a
// play flag such as --seed beside --replay is refused, as the with_play_flags row below shows.
const char* kRound = "--autoplay --rounds 1 --seed 11 --report json";

// Holds one recorded round that the tests of a suite share, so they read the recording and make
// their changes on copies of it.
class ReplayRun : public ::testing::Test {
 protected:
  // dir_ has to be set first, since replay() builds its path from it. The result is stored
  // unchecked here, and the first test asserts its exit code.
  static void SetUpTestSuite() {
    dir_ = ScratchDir("replay_run");
    recorded_ = RunRingblade(std::string("--headless ") + kRound + " --data-dir '" +
                                 (dir_ / "data").string() + "' --record '" + replay() + "'",
                             dir_);
  }
  static std::string replay() { return (dir_ / "round.rbr").string(); }
  // Gives playback a data folder and working folder apart from the recording's, so nothing the
  // recording saved there can help the reports match.
  static ProcessResult Play(const std::string& flags, const std::string& file) {
    std::filesystem::create_directories(dir_ / "play");
    return RunRingblade(flags + " --report json --data-dir '" + (dir_ / "playdata").string() +
                            "' --replay '" + file + "'",
                        dir_ / "play");
  }
  // A copy of the recorded replay changed by `edit`.
  static std::string Edited(const std::string& name, std::string (*edit)(std::string)) {
    std::string path = (dir_ / name).string();
    // Binary mode writes the edited bytes unchanged, and the temporary stream closes at the end of
    // this statement, before the runner opens the path.
    std::ofstream(path, std::ios::binary) << edit(ReadFile(replay()));
    return path;
  }

  static inline std::filesystem::path dir_;
  static inline ProcessResult recorded_;
};

TEST_F(ReplayRun, AHeadlessRoundPlaysBackToTheSameReport) {
  // Without these two checks a failed recording could still match a playback that failed with the
  // same empty output.
  ASSERT_EQ(recorded_.exitCode, 0) << recorded_.err;
  ASSERT_NE(recorded_.out.find("\"checksum\""), std::string::npos) << recorded_.out;
  ProcessResult played = Play("--headless", replay());
  EXPECT_EQ(played.exitCode, 0) << played.err;
  EXPECT_EQ(played.out, recorded_.out);
}

TEST_F(ReplayRun, AnOffscreenPlaybackDrawsTheRoundAndReportsTheSame) {
  auto shot = dir_ / "last.png";
  // The size must equal the recorded one: the at_another_size row below shows 720x1280 refused for
  // this same replay.
  ProcessResult played =
      Play("--offscreen 1280x720 --screenshot '" + shot.string() + "'", replay());
  EXPECT_EQ(played.exitCode, 0) << played.err;
  EXPECT_EQ(played.out, recorded_.out);
  PngImage image;
  ASSERT_TRUE(image.Load(shot));
  EXPECT_GT(image.DistinctColours(), 20u);
}

TEST_F(ReplayRun, ReRecordingAnUnchangedGameWritesTheSameReplay) {
  std::string copy = (dir_ / "again.rbr").string();
  // Re-recording runs on a copy, which leaves the shared recording intact for the other tests and
  // for the byte comparison at the end.
  std::filesystem::copy_file(replay(), copy, std::filesystem::copy_options::overwrite_existing);
  ProcessResult r = RunRingblade("--headless --report json --data-dir '" +
                                     (dir_ / "againdata").string() + "' --rerecord '" + copy + "'",
                                 dir_ / "play");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, recorded_.out);
  EXPECT_EQ(ReadFile(copy), ReadFile(replay()));
}

// A run that aborts keeps its replay so far, ended as crashed, and plays
// back to the frame it reached.
TEST(ReplayCrash, AnAbortedRunLeavesAReplayThatPlaysToItsLastFrame) {
  auto dir = ScratchDir("replay_crash");
  std::string replay = (dir / "crash.rbr").string();
  // The runner goes to the background so that its pid is known, and the frame count is far too
  // large to finish in the second before the abort. The escaped dollar signs reach the inner sh
  // unexpanded, and wait passes on the runner's own exit status.
  ProcessResult r =
      RunShell("sh -c \"ulimit -c 0; '" + std::string(RB_RINGBLADE_EXE) +
                   "' --headless --autoplay --frames 100000000 --seed 4 --data-dir '" +
                   (dir / "data").string() + "' --record '" + replay +
                   "' & pid=\\$!; sleep 1; kill -ABRT \\$pid; wait \\$pid\"",
               dir);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("crashed; the replay so far is in " + replay), std::string::npos) << r.err;
  engine::ReplayRead read = engine::LoadReplay(replay);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_TRUE(read.replay.crashed);
  EXPECT_GT(read.replay.endFrame, 0);
  ProcessResult played =
      RunRingblade("--headless --replay '" + replay + "' --report json --data-dir '" +
                       (dir / "played").string() + "'",
                   dir);
  EXPECT_EQ(played.exitCode, 0) << played.err;
  // The trailing comma makes the whole number match: an end frame of 52 must not be found in a
  // count of 520.
  EXPECT_NE(played.out.find("\"frames\":" + std::to_string(read.replay.endFrame) + ","),
            std::string::npos)
      << played.out;
}

TEST(ReplayRecording, AReplayThatDoesNotReachTheDiskFailsTheRun) {
  auto dir = ScratchDir("replay_full_disk");
  // On Linux /dev/full opens normally but fails writes with "No space left on device", so the
  // error appears while writing, not when opening.
  ProcessResult r = RunRingblade("--headless --frames 30 --seed 2 --data-dir '" +
                                     (dir / "data").string() + "' --record /dev/full",
                                 dir);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write the replay /dev/full: No space left"), std::string::npos)
      << r.err;
}

// One row of the refusal table. The name serves both as test name and as file name, so it must be
// unique and use only letters, digits and underscores.
struct Unplayable {
  const char* name;
  std::string (*edit)(std::string);  // null: no such file
  std::string flags;
  int exitCode;
  const char* says;
};

std::string Same(std::string text) {
  return text;
}
// Drops everything from the last end line on, leaving whole frame lines, so the missing end is the
// only flaw.
std::string Cut(std::string text) {
  return text.substr(0, text.rfind("{\"end\""));
}
std::string OtherVersion(std::string text) {
  return "{\"ringblade_replay\":7" + text.substr(text.find(','));
}
// The literal is split because E is a hex digit and would otherwise be read as part of the \x7f
// escape.
std::string Garbage(std::string) {
  return "\x7f"
         "ELF\x02\x01";
}
// The searched text is 16 characters long, so adding 16 lands on the checksum's first digit.
// Swapping 16 digits for 16 keeps the line well formed, and the replay then fails by drifting at
// frame 120 instead of being refused. This needs a frame 120 line whose checksum directly follows
// the frame number.
std::string WrongChecksum(std::string text) {
  size_t at = text.find("{\"f\":120,\"sum\":\"") + 16;
  return text.replace(at, 16, "0123456789abcdef");
}

class ReplayRunRefusal : public ReplayRun, public ::testing::WithParamInterface<Unplayable> {};

TEST_P(ReplayRunRefusal, EndsWithOneLineAndItsExitCode) {
  const Unplayable& u = GetParam();
  std::string file =
      u.edit ? Edited(std::string(u.name) + ".rbr", u.edit) : (dir_ / "missing.rbr").string();
  ProcessResult r = Play(u.flags, file);
  EXPECT_EQ(r.exitCode, u.exitCode) << r.err;
  EXPECT_NE(r.err.find(u.says), std::string::npos) << r.err;
  // Exit code 2 means refused before play, so no report may appear. The drifted row exits with 1
  // after playing up to frame 120, and its output is left unchecked.
  if (u.exitCode == 2) {
    EXPECT_EQ(r.out, "") << "an unplayable replay plays nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayRunRefusal,
    ::testing::Values(
        Unplayable{"missing", nullptr, "--headless", 2, "missing.rbr: cannot be read"},
        Unplayable{"garbage", &Garbage, "--headless", 2, "not a replay"},
        Unplayable{"truncated", &Cut, "--headless", 2, "truncated: no end line after frame "},
        Unplayable{"unknown_version", &OtherVersion, "--headless", 2, "replay format 7"},
        Unplayable{"drifted", &WrongChecksum, "--headless", 1, "drifted at frame 120: checksum"},
        Unplayable{"with_play_flags", &Same, "--headless --seed 3", 2, "drop --seed"},
        Unplayable{"at_another_size", &Same, "--offscreen 720x1280", 2,
                   "was recorded at 1280x720"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
