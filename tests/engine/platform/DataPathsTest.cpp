/*
 * Checks how the folder for user data is chosen from an override, XDG_DATA_HOME and HOME, and how
 * it is created or refused. Environment variables belong to the whole process, so the fixture
 * saves both before a test body runs and puts them back afterwards. Tests that touch the disk work
 * inside a TempFolder, and refusals are read back through a LogCapture or a reason string.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "tests/engine/platform/TempFolder.h"

using engine::DataPaths;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvironmentTest : public ::testing::Test {
 protected:
  // Runs even when an assertion ended the test early, so changed variables do not leak into later
  // tests.
  ~EnvironmentTest() override {
    Restore("HOME", home_);
    Restore("XDG_DATA_HOME", xdg_);
  }
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }

 private:
  static std::optional<std::string> Saved(const char* name) {
    const char* v = std::getenv(name);
    // Copies the text, because a later setenv or unsetenv may invalidate the pointer that getenv
    // returned.
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  // A missing value becomes null, which makes Set remove the variable instead of leaving it behind
  // as an empty string.
  static void Restore(const char* name, const std::optional<std::string>& value) {
    Set(name, value ? value->c_str() : nullptr);
  }
  std::optional<std::string> home_ = Saved("HOME");
  std::optional<std::string> xdg_ = Saved("XDG_DATA_HOME");
};

struct Place {
  const char* overrideDir;
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST_F(EnvironmentTest, TheFlagWinsThenTheXdgFolderThenTheHomeFolder) {
  // A relative XDG path is passed over just like an empty or unset one, so those three rows end in
  // the folder under HOME. With neither variable set the answer is empty.
  const Place places[] = {
      {"/data/flag", "/xdg", "/home/p", "/data/flag"},
      {"", "/xdg", "/home/p", "/xdg/ringblade"},
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/ringblade"},
      {"", "", "/home/p", "/home/p/.local/share/ringblade"},
      {"", nullptr, "/home/p", "/home/p/.local/share/ringblade"},
      {"", nullptr, nullptr, ""},
  };
  for (const Place& p : places) {
    Set("XDG_DATA_HOME", p.xdg);
    Set("HOME", p.home);
    EXPECT_EQ(DataPaths::UserDataDir(p.overrideDir), p.expected)
        << "xdg " << (p.xdg ? p.xdg : "unset") << ", home " << (p.home ? p.home : "unset");
  }
}

TEST_F(EnvironmentTest, TheFolderIsCreatedOnDemand) {
  TempFolder folder;
  Set("XDG_DATA_HOME", folder.File("xdg").c_str());
  std::string dir = DataPaths::PrepareUserDataDir();
  EXPECT_EQ(dir, folder.File("xdg/ringblade"));
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_EQ(DataPaths::PrepareUserDataDir(), dir);  // already there is fine
}

TEST_F(EnvironmentTest, NoKnownFolderIsReportedAndGivesEmpty) {
  Set("XDG_DATA_HOME", nullptr);
  Set("HOME", nullptr);
  engine::LogCapture log;
  EXPECT_EQ(DataPaths::PrepareUserDataDir(), "");
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(DataPathsTest, AFolderBlockedByAFileIsReported) {
  TempFolder folder;
  folder.Write("blocker", "x");
  std::string reason;
  // The file first stands where a parent folder is needed, then where the folder itself should be.
  EXPECT_FALSE(DataPaths::EnsureDir(folder.File("blocker/sub"), &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(DataPaths::EnsureDir(folder.File("blocker"), &reason));
  EXPECT_FALSE(reason.empty());
  engine::LogCapture log;
  EXPECT_EQ(DataPaths::PrepareUserDataDir(folder.File("blocker")), "");
  EXPECT_TRUE(log.Contains("blocker"));
}

}  // namespace
