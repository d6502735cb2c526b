// Where a run's log lines go: all of them to ringblade.log in the data
// folder, warnings and errors to the terminal too, everything with --verbose.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunnerProcess.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& l : Lines(text))
    if (l == line) return true;
  return false;
}

// One autoplayed round on the phone: the game's diagnostic lines ("Save",
// "StartGame", the ad policy) come out of it.
const std::string kRound = "--headless --autoplay --rounds 1 --seed 3 --platform android";

class RunLog : public ::testing::Test {
 protected:
  // A run on the data folder `folder` (under the test's scratch folder).
  ProcessResult Run(const std::string& flags, const char* folder = "data") {
    return RunRingblade(flags + " --data-dir " + data(folder).string(), dir_);
  }
  std::filesystem::path data(const char* folder = "data") const { return dir_ / folder; }
  std::string Log(const char* name = "ringblade.log", const char* folder = "data") const {
    return ReadFile(data(folder) / name);
  }

  std::filesystem::path dir_ = ScratchDir("runlog");
};

TEST_F(RunLog, TheGamesLinesLandInTheLogNotOnTheTerminal) {
  ProcessResult r = Run(kRound + " --report json");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* line : {"StartGame", "Save", "OS:Android"}) {
    EXPECT_TRUE(HasLine(Log(), line)) << line << " missing from the log:\n" << Log();
    EXPECT_FALSE(HasLine(r.err, line)) << line << " on the terminal:\n" << r.err;
  }
  EXPECT_NE(Log().find("CorvanAdsInstance checkRes:"), std::string::npos) << Log();
  EXPECT_EQ(r.err.find("CorvanAdsInstance"), std::string::npos) << r.err;
}

TEST_F(RunLog, VerboseShowsEveryLineOfTheLogAndLeavesTheReportAlone) {
  ProcessResult quiet = Run(kRound + " --report json", "quiet");
  ProcessResult verbose = Run(kRound + " --report json --verbose");
  ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
  EXPECT_EQ(verbose.out, quiet.out) << "the report lines stay on standard output, unchanged";
  const std::vector<std::string> logged = Lines(Log());
  ASSERT_GT(logged.size(), 10u) << Log();
  // In the same order, the runner's own lines among them.
  const std::vector<std::string> shown = Lines(verbose.err);
  size_t at = 0;
  for (const std::string& line : shown)
    if (at < logged.size() && line == logged[at]) ++at;
  EXPECT_EQ(at, logged.size()) << "not shown: " << logged[std::min(at, logged.size() - 1)]
                               << "\nterminal:\n"
                               << verbose.err;
}

// A settings file that is a folder: the store refuses it with an error line.
TEST_F(RunLog, ErrorsReachTheTerminalAndTheLog) {
  std::filesystem::create_directories(data() / "settings.db");
  ProcessResult r = Run(kRound);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string error;
  for (const std::string& line : Lines(Log()))
    if (line.rfind("error: ", 0) == 0) error = line;
  ASSERT_FALSE(error.empty()) << Log();
  EXPECT_TRUE(HasLine(r.err, error)) << error << "\nterminal:\n" << r.err;
  EXPECT_FALSE(HasLine(r.err, "Save")) << r.err;
}

TEST_F(RunLog, TheFolderKeepsTheLastThreeRuns) {
  for (int run = 1; run <= 5; ++run) {
    ProcessResult r = Run("--headless --frames 2 --seed " + std::to_string(run));
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  std::vector<std::string> logs;
  for (const auto& entry : std::filesystem::directory_iterator(data()))
    if (entry.path().extension() == ".log") logs.push_back(entry.path().filename().string());
  std::sort(logs.begin(), logs.end());
  EXPECT_EQ(logs,
            (std::vector<std::string>{"ringblade.1.log", "ringblade.2.log", "ringblade.log"}));
  EXPECT_FALSE(Log().empty());
  EXPECT_FALSE(Log("ringblade.2.log").empty());
}

// A data folder that cannot be made (a file stands in its way): the run
// plays on, unsaved, and says once that its log is not kept.
TEST_F(RunLog, ADataFolderThatTakesNoFileIsNotACrash) {
  std::ofstream(data()) << "a file where the data folder should be";
  ProcessResult r = Run(kRound + " --report json");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"summary\""), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("ringblade: the data folder " + data().string() + " takes no log file"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(HasLine(r.err, "Save")) << r.err;
}

TEST_F(RunLog, HelpNamesTheLogFile) {
  ProcessResult r = RunRingblade("--help", dir_);
  EXPECT_NE(r.out.find("--verbose"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ringblade.log"), std::string::npos) << r.out;
}

}  // namespace
