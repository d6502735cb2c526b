/*
 * Checks the log file through what ends up on disk: lines appear at once, each new run moves the
 * older logs along, a size limit cuts a run short, and an unusable folder is refused with a
 * reason. Each test works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/platform/LogFile.h"
#include "tests/engine/platform/TempFolder.h"

using engine::LogFile;

namespace {

// One run: the log opened in the folder and the lines written.
void PlayRun(const std::string& dir, std::initializer_list<std::string> lines) {
  // The log is closed when this function returns, so every call counts as a separate run.
  LogFile log;
  ASSERT_TRUE(log.Open(dir));
  for (const std::string& line : lines) EXPECT_TRUE(log.Write(line));
}

TEST(LogFile, KeepsEachLineAsWrittenOnTheDiskAtOnce) {
  TempFolder folder;
  LogFile log;
  ASSERT_TRUE(log.Open(folder.path()));
  EXPECT_EQ(log.path(), folder.File("ringblade.log"));
  log.Write("Save");
  log.Write("结算重制");
  // Read while the file is still open: a crash keeps what led to it.
  EXPECT_EQ(folder.Read("ringblade.log"), "Save\n结算重制\n");
}

TEST(LogFile, TheFolderKeepsOnlyTheLastFewRuns) {
  TempFolder folder;
  // Each run takes over ringblade.log and pushes the earlier ones up a number, so after ten runs
  // the files hold runs 10, 9 and 8.
  for (int run = 1; run <= 10; ++run) PlayRun(folder.path(), {"run " + std::to_string(run)});
  EXPECT_EQ(folder.Read("ringblade.log"), "run 10\n");
  EXPECT_EQ(folder.Read("ringblade.1.log"), "run 9\n");
  EXPECT_EQ(folder.Read("ringblade.2.log"), "run 8\n");
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, size_t(LogFile::kKeptRuns));
}

TEST(LogFile, ARunThatSaysTooMuchIsCutShortWithALineSayingSo) {
  TempFolder folder;
  LogFile log;
  ASSERT_TRUE(log.Open(folder.path(), nullptr, 20));
  EXPECT_TRUE(log.Write("0123456789"));  // 11 bytes with its newline
  EXPECT_TRUE(log.Write("0123456789"));  // would make 22: left out
  // This line would fit beside the first (11 + 5 = 16 of 20 bytes), yet it is left out too: after
  // the first cut no later line gets in, though Write still returns true.
  EXPECT_TRUE(log.Write("more"));
  const std::string text = folder.Read("ringblade.log");
  // rfind with position 0 can match only at the start, so this is a "starts with" check.
  EXPECT_EQ(text.rfind("0123456789\n(the rest of this run's lines are left out", 0), 0u) << text;
  EXPECT_EQ(text.find("more"), std::string::npos) << text;
}

TEST(LogFile, AFolderThatTakesNoFileIsRefusedWithTheReason) {
  TempFolder folder;
  folder.Write("plain", "a file where a folder should be");
  struct Case {
    const char* name;
    std::string dir;
  };
  for (const Case& c : {Case{"a file", folder.File("plain")},
                        Case{"below a file", folder.File("plain/data")}, Case{"none", ""}}) {
    LogFile log;
    std::string reason;
    EXPECT_FALSE(log.Open(c.dir, &reason)) << c.name;
    EXPECT_FALSE(reason.empty()) << c.name;
    EXPECT_FALSE(log.isOpen()) << c.name;
    EXPECT_FALSE(log.Write("Save")) << c.name;
  }
}

}  // namespace
