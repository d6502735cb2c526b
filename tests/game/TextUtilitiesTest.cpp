/*
 * Checks two small helpers: one writes alternating keys and values as a one-level object text, the
 * other gives the current time in whole seconds. The first needs no world; the second reads a
 * manual clock that has to be installed in a world beforehand.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/foundation/SimpleJsonToString.h"
#include "game/foundation/utils.h"

namespace {

TEST(SimpleJsonToStringTest, WritesOneLevelObjects) {
  struct Case {
    const char* label;
    std::vector<SimpleJsonToString::Value> args;
    const char* expected;
  };
  // Booleans come out as True and False, and a null leaves nothing after its colon. Quotes,
  // backslashes and control characters are escaped, while Chinese text passes through unchanged.
  const Case cases[] = {
      {"integer", {"lev", 3}, R"({"lev":3})"},
      {"text", {"a", "b"}, R"({"a":"b"})"},
      {"empty", {}, "{}"},
      {"flag", {"ok", true, "no", false}, R"({"ok":True,"no":False})"},
      {"chinese", {"lev", 12, "ad_type", "激励视频"}, R"({"lev":12,"ad_type":"激励视频"})"},
      {"real", {"t", 1.5}, R"({"t":1.5})"},
      {"nothing", {"gone", nullptr}, R"({"gone":})"},
      {"escaped", {"name", "say \"hi\"\\\n"}, R"({"name":"say \"hi\"\\\n"})"},
      {"control", {"c", std::string("\x01")}, R"({"c":"\u0001"})"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> got = SimpleJsonToString::Hash(c.args);
    ASSERT_TRUE(got.has_value()) << c.label;
    EXPECT_EQ(*got, c.expected) << c.label;
  }
}

// Three arguments leave the key "b" without a value, so no text is returned at all, not even for
// the complete first pair.
TEST(SimpleJsonToStringTest, OddCountGivesNoneAndAnEmptyErrorLine) {
  engine::LogCapture log;
  EXPECT_FALSE(SimpleJsonToString::Hash({"a", 1, "b"}).has_value());
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(log.Count(""), 1u);
}

TEST(CurrentSecondsTest, FollowsTheUniversalClockWhateverTheZone) {
  engine::World world;
  engine::ManualClock clock(engine::DateTime{2026, 12, 23, 1, 2, 3, 900}, 8 * 60);
  world.SetClock(&clock);
  const int64_t start = utils::CurrentSeconds();
  EXPECT_EQ(start, (engine::DateTime{2026, 12, 23, 1, 2, 3}.ToUnixSeconds()))
      << "fractions are dropped";
  // 01:02:03 is 3723 seconds into the day, and the extra 900 milliseconds do not round up. Neither
  // the offset of +8 hours nor the later -5 changes the result.
  EXPECT_EQ(start, 1797987723);
  clock.Advance(1.0);
  EXPECT_EQ(utils::CurrentSeconds(), start + 1);
  clock.SetOffsetMinutes(-5 * 60);
  EXPECT_EQ(utils::CurrentSeconds(), start + 1);
}

}  // namespace
