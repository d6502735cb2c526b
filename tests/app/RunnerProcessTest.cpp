#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunnerProcess.h"

namespace {

// The start scene as a player gets it.
TEST(Runner, HeadlessRunOf600FramesExitsCleanly) {
  auto dir = ScratchDir("headless");
  ProcessResult r = RunRingblade(
      "--headless --frames 600 --seed 7 --report json --data-dir " + (dir / "data").string(), dir);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"frames\":600"), std::string::npos) << r.out;
}

TEST(Runner, SameSeedAndFlagsGiveTheSameReport) {
  auto dir = ScratchDir("determinism");
  std::string args =
      "--headless --frames 120 --seed 11 --report json --data-dir " + (dir / "data").string();
  ProcessResult first = RunRingblade(args, dir);
  ProcessResult second = RunRingblade(args, dir);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_NE(first.out.find("\"checksum\":"), std::string::npos) << first.out;
  EXPECT_EQ(first.out, second.out);
}

struct BadFlags {
  const char* name;
  const char* args;
  const char* message;
};

class RunnerBadFlags : public ::testing::TestWithParam<BadFlags> {};

TEST_P(RunnerBadFlags, ExitWithCode2AndOneLineOnStandardError) {
  auto dir = ScratchDir("badflags");
  ProcessResult r = RunRingblade(GetParam().args, dir);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, RunnerBadFlags,
    ::testing::Values(
        BadFlags{"UnknownFlag", "--fly", "unknown flag --fly"},
        BadFlags{"FramesNotANumber", "--headless --frames many", "bad value for --frames"},
        BadFlags{"OffscreenWithoutHeight", "--offscreen 1280", "bad value for --offscreen"},
        BadFlags{"UnknownLanguage", "--lang de", "bad value for --lang"},
        BadFlags{"SeedWithoutValue", "--seed", "--seed needs a value"},
        BadFlags{"DateOffTheCalendar", "--headless --date 2027-02-30", "bad value for --date"},
        BadFlags{"TimeOffTheClock", "--headless --time 25:00", "bad value for --time"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the game knows its maps: it refuses an unknown name while the scene
// loads, and the run ends as for any bad flag, before a frame is played.
TEST(Runner, AnUnknownMapIsABadCommandLineNamingTheKnownMaps) {
  auto dir = ScratchDir("unknownmap");
  ProcessResult r = RunRingblade(
      "--headless --autoplay --map nosuch --report json --data-dir " + (dir / "data").string(),
      dir);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err,
            "ringblade: bad value for --map: 'nosuch' (expected one of the maps 0, 1, 2, 3, 4, 5, "
            "6) (see --help)\n");
  EXPECT_TRUE(r.out.empty()) << r.out;
}

TEST(Runner, HelpListsTheFlagsAndExitsCleanly) {
  auto dir = ScratchDir("help");
  ProcessResult r = RunRingblade("--help", dir);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("--offscreen WxH"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("--platform pc|android|ios"), std::string::npos) << r.out;
}

TEST(Runner, FlagsOnlyTheGameCanHonourAreAcceptedAndReported) {
  auto dir = ScratchDir("gameflags");
  ProcessResult r =
      RunRingblade("--headless --frames 2 --scene demo --autoplay --rounds 3 --data-dir " +
                       (dir / "data").string(),
                   dir);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("not honoured yet: --autoplay --rounds"), std::string::npos) << r.err;
}

// Every line of a run's report, the summary last, after checking that the
// run succeeds and that a second run from a fresh profile prints the same bytes.
std::vector<nlohmann::json> RepeatedReport(const std::string& flags,
                                           const std::filesystem::path& dir) {
  auto run = [&](const char* data) {
    return RunRingblade(flags + " --report json --data-dir " + (dir / data).string(), dir);
  };
  const ProcessResult first = run("first");
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(run("second").out, first.out);
  std::vector<nlohmann::json> lines;
  std::istringstream out(first.out);
  for (std::string text; std::getline(out, text);)
    lines.push_back(nlohmann::json::parse(text, nullptr, false));
  return lines;
}

// The README's unattended command: three whole brawl rounds, a line each,
// then the summary whose totals add up the lines; a seed repeats the bytes.
TEST(Runner, ThreeAutoplayedRoundsAreReportedAndRepeatBySeed) {
  const std::vector<nlohmann::json> lines =
      RepeatedReport("--headless --autoplay --rounds 3 --seed 7", ScratchDir("autoplay"));
  ASSERT_EQ(lines.size(), 4u);
  int64_t coins = 0, kills = 0;
  for (int i = 0; i < 3; ++i) {
    const nlohmann::json& line = lines[i];
    for (const char* key : {"round", "map", "mode", "seed", "fighters", "knives_scattered", "place",
                            "kills", "end", "game_seconds", "frames"})
      EXPECT_TRUE(line.contains(key)) << key << " missing from " << line.dump();
    EXPECT_EQ(line.value("round", 0), i + 1);
    EXPECT_EQ(line.value("seed", 0), 7);
    EXPECT_EQ(line.value("mode", ""), "brawl");
    const std::string end = line.value("end", "");
    EXPECT_TRUE(end == "last_survivor" || end == "clock" || end == "player_killed") << end;
    coins += line.value("coins_gained", int64_t{0});
    kills += line.value("kills", int64_t{0});
  }
  const nlohmann::json summary = lines[3].value("summary", nlohmann::json());
  ASSERT_TRUE(summary.is_object()) << lines[3].dump();
  EXPECT_EQ(summary.value("rounds", 0), 3);
  EXPECT_EQ(summary["totals"].value("coins_gained", int64_t{-1}), coins);
  EXPECT_EQ(summary["totals"].value("kills", int64_t{-1}), kills);
}

// The round lines of a run's report (the summary line left out).
std::vector<nlohmann::json> RoundLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string text; std::getline(in, text);) {
    nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (line.contains("round")) lines.push_back(std::move(line));
  }
  return lines;
}

bool AnyRound(const std::vector<nlohmann::json>& lines, const char* key) {
  return std::any_of(lines.begin(), lines.end(),
                     [key](const nlohmann::json& l) { return l.value(key, false); });
}

// The same command on the simulated Android phone: the same report and host
// log bytes again, and the videos a player would watch — a revive paid by
// one and doubled coins — which a desktop run, with no videos, never has.
// A revive's video leaves none loaded for its round's result screen, so the
// run is a round longer: the doubling needs a round the player ends unrevived.
// Seed 7 gives both (a player often ends in the top three, where no revive
// is offered); a change of play may ask for another seed.
TEST(Runner, AnAndroidRunWatchesTheVideoOffersAndRepeatsItsHostLog) {
  auto dir = ScratchDir("android");
  auto run = [&](const std::string& name, const char* platform) {
    ProcessResult r = RunRingblade(
        std::string("--headless --autoplay --rounds 4 --seed 7 --platform ") + platform +
            " --report json --host-log " + (dir / (name + ".jsonl")).string() + " --data-dir " +
            (dir / name).string(),
        dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r;
  };
  const ProcessResult first = run("first", "android");
  const ProcessResult second = run("second", "android");
  EXPECT_EQ(second.out, first.out);
  const std::string log = ReadFile(dir / "first.jsonl");
  EXPECT_EQ(ReadFile(dir / "second.jsonl"), log);
  EXPECT_NE(log.find("\"message\":\"show_av\""), std::string::npos) << log;
  EXPECT_NE(log.find("\"message\":\"1,true\""), std::string::npos) << "a video watched: " << log;

  const std::vector<nlohmann::json> phone = RoundLines(first.out);
  ASSERT_EQ(phone.size(), 4u) << first.out;
  EXPECT_TRUE(std::any_of(phone.begin(), phone.end(),
                          [](const nlohmann::json& l) {
                            return l.value("revived", false) && l.value("videos_watched", 0) > 0;
                          }))
      << "a revive by video: " << first.out;
  EXPECT_TRUE(AnyRound(phone, "doubled")) << first.out;

  const ProcessResult desktop = run("desktop", "pc");
  const std::vector<nlohmann::json> pc = RoundLines(desktop.out);
  ASSERT_EQ(pc.size(), 4u) << desktop.out;
  EXPECT_FALSE(AnyRound(pc, "doubled")) << desktop.out;
  for (const nlohmann::json& line : pc) EXPECT_EQ(line.value("videos_watched", -1), 0) << line;
}

// The endless and swarm runs: six rounds each, every line with its run's
// own figures, the same bytes again from the same seed.
TEST(Runner, EndlessAndSwarmRunsAreReportedAndRepeatBySeed) {
  struct Case {
    const char* map;
    const char* mode;
    std::vector<const char*> keys;
  };
  const Case cases[] = {
      {"4",
       "endless",
       {"run_round", "won", "enemies", "coins_gained", "knives_in_play", "enemy_knives"}},
      {"6", "swarm", {"run_round", "waves", "enemies_spawned", "score", "best_score", "end"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::vector<nlohmann::json> lines =
        RepeatedReport(std::string("--headless --autoplay --rounds 6 --seed 3 --map ") + c.map,
                       ScratchDir(std::string("autoplay_") + c.mode));
    ASSERT_EQ(lines.size(), 7u);
    for (int i = 0; i < 6; ++i) {
      const nlohmann::json& line = lines[i];
      EXPECT_EQ(line.value("mode", ""), c.mode) << line.dump();
      for (const char* key : c.keys)
        EXPECT_TRUE(line.contains(key)) << key << " in " << line.dump();
    }
    if (std::string(c.mode) == "endless") {
      // A won round pays 400 coins for each round of the run so far; a lost
      // one pays nothing and the next starts the run again.
      int64_t expected = 1;
      for (int i = 0; i < 6; ++i) {
        const nlohmann::json& line = lines[i];
        const int64_t a = line.value("run_round", int64_t{0});
        const bool won = line.value("won", false);
        EXPECT_EQ(a, expected) << line.dump();
        EXPECT_EQ(line.value("coins_gained", int64_t{-1}), won ? 400 * a : 0) << line.dump();
        expected = won ? a + 1 : 1;
      }
    } else {
      int64_t best = 0;
      for (int i = 0; i < 6; ++i) {
        const nlohmann::json& line = lines[i];
        const std::string end = line.value("end", "");
        EXPECT_TRUE(end == "round_won" || end == "run_over") << line.dump();
        if (end == "round_won") {
          EXPECT_EQ(line.value("waves", 0), 3) << "won after three waves";
        }
        const int64_t now = line.value("best_score", int64_t{0});
        EXPECT_GE(now, best) << "the best is never lowered";
        if (end == "run_over") {
          EXPECT_GE(now, line.value("score", int64_t{0}));
        }
        best = now;
      }
    }
  }
}

TEST(Runner, AnUnknownSceneIsAnErrorNotACrash) {
  auto dir = ScratchDir("noscene");
  ProcessResult r = RunRingblade(
      "--headless --frames 2 --scene no_such_scene --data-dir " + (dir / "data").string(), dir);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot load scene no_such_scene"), std::string::npos) << r.err;
}

TEST(Runner, WithoutADisplayTheWindowedRunSaysSoAndStops) {
  auto dir = ScratchDir("nodisplay");
  // SDL itself would fall back to drawing offscreen, unseen.
  ProcessResult r = RunShell(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + std::string(RB_RINGBLADE_EXE) +
          "' --scene demo --frames 5 --data-dir '" + (dir / "data").string() + "'",
      dir);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("ringblade: cannot start video: no display found"), std::string::npos)
      << r.err;
  size_t ours = 0;
  for (size_t at = r.err.find("ringblade:"); at != std::string::npos;
       at = r.err.find("ringblade:", at + 1))
    ++ours;
  EXPECT_EQ(ours, 1u) << r.err;
}

TEST(Runner, AScreenshotThatCannotBeWrittenFailsTheRun) {
  auto dir = ScratchDir("badshot");
  ProcessResult r = RunRingblade("--offscreen 320x180 --frames 2 --scene demo --screenshot " +
                                     (dir / "missing" / "folder" / "shot.png").string() +
                                     " --data-dir " + (dir / "data").string(),
                                 dir);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write the screenshot"), std::string::npos) << r.err;
}

size_t RunnerLines(const std::string& err) {
  size_t lines = 0;
  for (size_t at = err.find("ringblade:"); at != std::string::npos;
       at = err.find("ringblade:", at + 1))
    ++lines;
  return lines;
}

// /dev/full opens and takes buffered writes like a disk that has filled up.
TEST(Runner, FilesThatDoNotReachAFullDiskFailTheRunWithOneLine) {
  struct Case {
    const char* args;
    const char* names;
  };
  const Case cases[] = {
      {"--offscreen 320x180 --frames 2 --scene demo --screenshot /dev/full",
       "cannot write the screenshot /dev/full"},
      {"--headless --frames 30 --platform android --host-log /dev/full", "host log"},
  };
  for (const Case& c : cases) {
    auto dir = ScratchDir("fulldisk");
    ProcessResult r =
        RunRingblade(std::string(c.args) + " --data-dir " + (dir / "data").string(), dir);
    EXPECT_EQ(r.exitCode, 1) << c.args;
    EXPECT_NE(r.err.find(c.names), std::string::npos) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    EXPECT_EQ(RunnerLines(r.err), 1u) << r.err;
  }
}

TEST(Runner, AHostProfileInjectingAHugeTextIsRefusedWithOneLine) {
  auto dir = ScratchDir("hugeinject");
  std::ofstream(dir / "phone.json") << R"({"inject": [{"atSeconds": 1, "family": "ads", "text": ")"
                                    << std::string(100 * 1024, 'x') << R"(", "repeat": 1048576}]})";
  ProcessResult r =
      RunRingblade("--headless --frames 30 --platform android --host-profile " +
                       (dir / "phone.json").string() + " --data-dir " + (dir / "data").string(),
                   dir);
  EXPECT_EQ(r.exitCode, 1) << r.err.substr(0, 300);
  EXPECT_NE(r.err.find("inject[0].repeat"), std::string::npos) << r.err.substr(0, 300);
  EXPECT_EQ(RunnerLines(r.err), 1u) << r.err.substr(0, 300);
}

TEST(Runner, RestoringAProfileCopyThatIsNotThereIsABadCommandLine) {
  auto dir = ScratchDir("restore");
  ProcessResult r = RunRingblade(
      "--headless --frames 5 --restore-profile 2 --data-dir " + (dir / "data").string(), dir);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("--restore-profile 2: no kept profile copy 2"), std::string::npos) << r.err;
  EXPECT_EQ(RunnerLines(r.err), 1u) << r.err;
}

}  // namespace
