// Autoplay on a simulated Chinese Android phone records and shares its
// rounds, within the daily recording limit, over launches on one data
// folder with the day set by --date.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunnerProcess.h"

namespace {

struct RoundLine {
  bool recorded = false, shared = false;
};

// The round lines of one autoplay run of `rounds` rounds on that day.
std::vector<RoundLine> PlayOn(const std::filesystem::path& dir, const char* date, int rounds,
                              const char* profile) {
  ProcessResult r = RunRingblade(
      "--headless --autoplay --report json --seed 5 --lang zh --platform android --rounds " +
          std::to_string(rounds) + " --date " + date + " --host-profile " + RB_CONTENT_DIR +
          "/host/profiles/" + profile + " --data-dir " + (dir / "data").string(),
      dir);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::vector<RoundLine> lines;
  std::istringstream out(r.out);
  for (std::string text; std::getline(out, text);) {
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object() || !line.contains("round")) continue;
    EXPECT_TRUE(line.contains("recorded") && line.contains("shared")) << text;
    lines.push_back({line.value("recorded", false), line.value("shared", false)});
  }
  EXPECT_EQ(lines.size(), static_cast<size_t>(rounds));
  return lines;
}

std::vector<bool> Recorded(const std::vector<RoundLine>& lines) {
  std::vector<bool> recorded;
  for (const RoundLine& l : lines) recorded.push_back(l.recorded);
  return recorded;
}

// Without videos, so no revive offer comes between the rounds.
TEST(RecordingAcrossDays, FourRecordedRoundsADayEachSharedAndANewDayRecordsAgain) {
  auto dir = ScratchDir("recording_days");
  const std::vector<RoundLine> first = PlayOn(dir, "2027-03-01", 5, "no-video.json");
  EXPECT_EQ(Recorded(first), (std::vector<bool>{true, true, true, true, false}))
      << "the record button is gone after four recordings";
  for (size_t i = 0; i < 4 && i < first.size(); ++i) EXPECT_TRUE(first[i].shared) << i;
  EXPECT_FALSE(first.size() == 5 && first[4].shared);

  EXPECT_EQ(Recorded(PlayOn(dir, "2027-03-01", 1, "no-video.json")), std::vector<bool>{false})
      << "the same day, in a later launch";
  EXPECT_EQ(Recorded(PlayOn(dir, "2027-03-02", 1, "no-video.json")), std::vector<bool>{true})
      << "the next day's sign-in starts the count again";
}

TEST(RecordingAcrossDays, ACancelledShareIsReportedAsNotShared) {
  auto dir = ScratchDir("recording_cancelled");
  const std::vector<RoundLine> lines = PlayOn(dir, "2027-03-01", 1, "share-cancelled.json");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].recorded);
  EXPECT_FALSE(lines[0].shared);
}

}  // namespace
