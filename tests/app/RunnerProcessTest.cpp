#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunnerProcess.h"

namespace {

// The start scene as a player gets it: the game's own once it exists.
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
        BadFlags{"SeedWithoutValue", "--seed", "--seed needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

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

// The README's unattended command: three whole brawl rounds, a line each,
// then the summary whose totals add up the lines; a seed repeats the bytes.
TEST(Runner, ThreeAutoplayedRoundsAreReportedAndRepeatBySeed) {
  auto dir = ScratchDir("autoplay");
  auto run = [&](const char* data) {
    return RunRingblade("--headless --autoplay --rounds 3 --seed 7 --report json --data-dir " +
                            (dir / data).string(),
                        dir);
  };
  ProcessResult first = run("first");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(run("second").out, first.out);

  std::vector<nlohmann::json> lines;
  std::istringstream out(first.out);
  for (std::string text; std::getline(out, text);)
    lines.push_back(nlohmann::json::parse(text, nullptr, false));
  ASSERT_EQ(lines.size(), 4u) << first.out;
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

TEST(Runner, AnUnknownSceneIsAnErrorNotACrash) {
  auto dir = ScratchDir("noscene");
  ProcessResult r = RunRingblade(
      "--headless --frames 2 --scene no_such_scene --data-dir " + (dir / "data").string(), dir);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot load scene no_such_scene"), std::string::npos) << r.err;
}

TEST(Runner, WithoutADisplayTheWindowedRunSaysSoAndStops) {
  auto dir = ScratchDir("nodisplay");
  ProcessResult r = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '" +
                                 std::string(RB_RINGBLADE_EXE) + "' --scene demo --frames 5",
                             dir);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("ringblade: cannot"), std::string::npos) << r.err;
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

}  // namespace
