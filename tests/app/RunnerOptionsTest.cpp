/*
 * Checks how ParseRunnerOptions turns a list of argument strings into RunnerOptions, in process
 * and without starting the program. Two tables drive it: GoodCase rows carry a callback that
 * inspects the parsed options, BadCase rows a piece of the expected error text. One parameterised
 * test body per table calls the parser and applies the row, so covering another flag usually takes
 * a row and no new test. The rows share no state, so their order does not matter. A last plain
 * test looks for flag names in the text of RunnerUsage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/RunnerOptions.h"

namespace engine {
namespace {

// The arguments are already split and hold no program name, so an empty list means a run without
// flags.
struct GoodCase {
  // Becomes the last part of the test's name through the lambda that closes the table, so it must
  // be unique there and made of characters GoogleTest accepts in a name.
  const char* name;
  std::vector<std::string> args;
  // Returns void, which lets a row use ASSERT macros. A failed ASSERT leaves only the callback,
  // but the running test is still marked as failed.
  std::function<void(const RunnerOptions&)> check;
};

class RunnerOptionsGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(RunnerOptionsGood, IsAcceptedWithItsMeaning) {
  RunnerParse r = ParseRunnerOptions(GetParam().args);
  // Stops here on a refusal, so the row's callback never looks at the options of a failed parse.
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.error.empty());
  GetParam().check(r.options);
}

// The closing lambda names the tests after their rows, as in
// Flags/RunnerOptionsGood.IsAcceptedWithItsMeaning/ChineseInterface, which allows one row to be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(
    Flags, RunnerOptionsGood,
    ::testing::Values(
        GoodCase{"NoFlagsOpenAWindowAt1280x720",
                 {},
                 [](const RunnerOptions& o) {
                   EXPECT_EQ(o.runtime.mode, RunMode::Windowed);
                   EXPECT_EQ(o.runtime.screenWidth, 1280);
                   EXPECT_EQ(o.runtime.screenHeight, 720);
                   // The seed is optional, so a run without one can be told from a run given seed
                   // 0.
                   EXPECT_FALSE(o.runtime.seed.has_value());
                   // Zero can only mean that no count was given, because the bad table has
                   // --frames 0 refused.
                   EXPECT_EQ(o.frames, 0);
                 }},
        GoodCase{"HeadlessWithFrames",
                 {"--headless", "--frames", "600"},
                 [](const RunnerOptions& o) {
                   EXPECT_EQ(o.runtime.mode, RunMode::Headless);
                   EXPECT_EQ(o.frames, 600);
                 }},
        GoodCase{"OffscreenSizeAndScreenshot",
                 {"--offscreen", "640x360", "--screenshot", "out.png", "--frames=5"},
                 [](const RunnerOptions& o) {
                   EXPECT_EQ(o.runtime.mode, RunMode::Offscreen);
                   EXPECT_EQ(o.runtime.screenWidth, 640);
                   EXPECT_EQ(o.runtime.screenHeight, 360);
                   EXPECT_EQ(o.screenshot, "out.png");
                   // Given as --frames=5, so this row also covers the form with an equals sign
                   // next to the form with a space.
                   EXPECT_EQ(o.frames, 5);
                 }},
        GoodCase{"SeedUpToTheLargestUnsigned",
                 {"--seed", "4294967295"},
                 [](const RunnerOptions& o) {
                   // Guards the dereference below, since reading an empty optional is undefined.
                   ASSERT_TRUE(o.runtime.seed.has_value());
                   // 4294967295 is 2^32 - 1. The bad table refuses 4294967296, so the two rows pin
                   // the upper limit from both sides.
                   EXPECT_EQ(*o.runtime.seed, 4294967295u);
                 }},
        GoodCase{"ChineseInterface",
                 {"--lang", "zh"},
                 [](const RunnerOptions& o) {
                   EXPECT_EQ(o.runtime.language, language::kChineseSimplified);
                 }},
        GoodCase{"PortraitTurnsTheDefaultScreen",
                 {"--orientation", "portrait"},
                 [](const RunnerOptions& o) {
                   // With no size given, portrait swaps the default 1280x720 into 720x1280.
                   EXPECT_EQ(o.runtime.screenWidth, 720);
                   EXPECT_EQ(o.runtime.screenHeight, 1280);
                 }},
        GoodCase{"PortraitWithAPortraitOffscreenSize",
                 {"--orientation", "portrait", "--offscreen", "720x1280"},
                 [](const RunnerOptions& o) {
                   // A size given explicitly is not turned again: a second swap would yield
                   // 1280x720 here.
                   EXPECT_EQ(o.runtime.screenWidth, 720);
                   EXPECT_EQ(o.runtime.screenHeight, 1280);
                 }},
        GoodCase{
            "PhonePlatforms",
            {"--platform", "ios"},
            [](const RunnerOptions& o) { EXPECT_EQ(o.runtime.platform, RuntimePlatform::IOS); }},
        GoodCase{"DataDirSceneAndReport",
                 {"--data-dir", "/tmp/rb", "--scene", "demo", "--report", "json"},
                 [](const RunnerOptions& o) {
                   EXPECT_EQ(o.runtime.dataDir, "/tmp/rb");
                   EXPECT_EQ(o.runtime.scene, "demo");
                   EXPECT_TRUE(o.runtime.launch.report);
                 }},
        GoodCase{
            "GameFlagsAreKeptAndNoted",
            {"--autoplay", "--rounds", "3", "--map", "2"},
            [](const RunnerOptions& o) {
              EXPECT_TRUE(o.runtime.launch.autoplay);
              EXPECT_EQ(o.runtime.launch.rounds, 3);
              // The map stays text while the rounds become a number.
              EXPECT_EQ(o.runtime.launch.map, "2");
              // Holds the flag names alone, in command line order: the values 3 and 2 are left
              // out.
              EXPECT_EQ(o.gameFlags, (std::vector<std::string>{"--autoplay", "--rounds", "--map"}));
            }},
        GoodCase{"PilotOfAnAutoplayedRound",
                 {"--autoplay", "--pilot", "novice"},
                 [](const RunnerOptions& o) {
                   EXPECT_EQ(o.runtime.launch.pilot, "novice");
                   EXPECT_EQ(o.gameFlags, (std::vector<std::string>{"--autoplay", "--pilot"}));
                 }},
        GoodCase{"TheEnemiesLogicPilotsByDefault",
                 {"--autoplay"},
                 [](const RunnerOptions& o) { EXPECT_EQ(o.runtime.launch.pilot, "ai"); }},
        GoodCase{"DateAndTimeOfTheGamesClock",
                 {"--date", "2028-02-29", "--time=23:59"},
                 [](const RunnerOptions& o) {
                   ASSERT_TRUE(o.runtime.startDate.has_value());
                   EXPECT_EQ(o.runtime.startDate->year, 2028);
                   EXPECT_EQ(o.runtime.startDate->month, 2);
                   // 2028 is a leap year, so 29 February exists. The bad table refuses the same
                   // day in 2027.
                   EXPECT_EQ(o.runtime.startDate->day, 29);
                   // 23 * 60 + 59 = 1439, the last minute of a day counted from midnight; 24:00 is
                   // refused.
                   EXPECT_EQ(o.runtime.startMinute, 23 * 60 + 59);
                 }},
        GoodCase{"MidnightWithoutADate",
                 {"--time", "00:00"},
                 [](const RunnerOptions& o) {
                   EXPECT_FALSE(o.runtime.startDate.has_value());
                   // The low end of the range, and a time is accepted without a date.
                   EXPECT_EQ(o.runtime.startMinute, 0);
                 }},
        GoodCase{"Help", {"--help"}, [](const RunnerOptions& o) { EXPECT_TRUE(o.help); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  // Matched as a substring. Some rows quote the refused value and others the hint about what was
  // expected, so together they cover both halves of the message.
  const char* errorFragment;
};

class RunnerOptionsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(RunnerOptionsBad, IsRefusedWithAOneLineMessage) {
  RunnerParse r = ParseRunnerOptions(GetParam().args);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find(GetParam().errorFragment), std::string::npos) << r.error;
  // The message carries no line break of its own, so whoever prints it decides where the line
  // ends.
  EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
}

// Most rows give one flag a bad value or form. The last ones combine flags that are accepted on
// their own but clash: 1280x720 is wider than high, so it contradicts portrait, while 720x1280
// passes in the good table.
INSTANTIATE_TEST_SUITE_P(
    Flags, RunnerOptionsBad,
    ::testing::Values(
        BadCase{"UnknownFlag", {"--fly"}, "unknown flag --fly"},
        BadCase{"StrayArgument", {"demo"}, "unexpected argument 'demo'"},
        BadCase{"MissingValue", {"--frames"}, "--frames needs a value"},
        BadCase{"FramesNotANumber", {"--frames", "ten"}, "bad value for --frames: 'ten'"},
        BadCase{"FramesZero", {"--frames", "0"}, "bad value for --frames: '0'"},
        BadCase{"FramesTrailingJunk", {"--frames", "12x"}, "bad value for --frames"},
        BadCase{"NegativeSeed", {"--seed", "-1"}, "bad value for --seed"},
        BadCase{"SeedTooLarge", {"--seed", "4294967296"}, "bad value for --seed"},
        BadCase{"OffscreenWithoutHeight", {"--offscreen", "1280"}, "bad value for --offscreen"},
        BadCase{"OffscreenTooSmall", {"--offscreen", "8x8"}, "bad value for --offscreen"},
        BadCase{"UnknownLanguage", {"--lang", "fr"}, "expected en or zh"},
        BadCase{"UnknownOrientation", {"--orientation", "sideways"}, "bad value for --orientation"},
        BadCase{"UnknownPlatform", {"--platform", "switch"}, "expected pc, android or ios"},
        BadCase{"UnknownPilot", {"--autoplay", "--pilot", "expert"}, "expected ai, novice or idle"},
        BadCase{"PilotWithoutAutoplay", {"--pilot", "idle"}, "--pilot needs --autoplay"},
        BadCase{"ReportOtherThanJson", {"--report", "xml"}, "bad value for --report"},
        BadCase{"SceneOutsideTheContent", {"--scene", "../secret"}, "bad value for --scene"},
        BadCase{"DateNotOnTheCalendar", {"--date", "2027-02-29"}, "bad value for --date"},
        BadCase{"DateMonthThirteen", {"--date", "2027-13-01"}, "expected a calendar date"},
        BadCase{"DateInAnotherOrder", {"--date", "31/01/2027"}, "bad value for --date"},
        BadCase{"DateWithShortFields", {"--date", "2027-1-31"}, "bad value for --date"},
        BadCase{"DateWithTrailingText", {"--date", "2027-01-31T12"}, "bad value for --date"},
        BadCase{"TimePastTheDay", {"--time", "24:00"}, "bad value for --time"},
        BadCase{"TimeMinuteSixty", {"--time", "12:60"}, "expected a time of day"},
        BadCase{"TimeWithoutMinutes", {"--time", "7"}, "bad value for --time"},
        BadCase{"TimeWithASign", {"--time", "-1:30"}, "bad value for --time"},
        BadCase{"ValueOnASwitch", {"--headless=yes"}, "--headless takes no value"},
        BadCase{
            "HeadlessAndOffscreen", {"--headless", "--offscreen", "640x360"}, "exclude each other"},
        BadCase{"ScreenshotWithNothingDrawn",
                {"--headless", "--screenshot", "a.png"},
                "--screenshot needs a drawing run"},
        BadCase{"OrientationAgainstTheOffscreenShape",
                {"--offscreen", "1280x720", "--orientation", "portrait"},
                "contradicts"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunnerUsage, ListsEveryFlag) {
  std::string usage = RunnerUsage();
  // The list is kept by hand, so a new flag is checked only once it is added here. EXPECT lets the
  // loop go on, and one run names all the listed flags that are missing.
  for (const char* flag :
       {"--headless", "--offscreen", "--screenshot", "--frames", "--seed", "--autoplay", "--rounds",
        "--map", "--pilot", "--lang", "--date", "--time", "--orientation", "--platform",
        "--data-dir", "--report", "--scene", "--help"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace engine
