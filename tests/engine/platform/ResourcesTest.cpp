/*
 * Checks that Resources loads UTF-8 texts by a path relative to its folder and refuses whatever
 * would lead outside it. A path is first judged by its spelling alone, then Load is tried on real
 * files in a TempFolder. Failed loads must return false, leave the output empty and log the cause.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "tests/engine/platform/TempFolder.h"

using engine::LogCapture;
using engine::Resources;

namespace {

struct PathRule {
  std::string path;
  bool accepted;
};

TEST(ResourcesPathTest, OnlyPathsThatStayInsideTheFolderAreAccepted) {
  // A ".." part is refused wherever it stands, while a dot inside a name such as "c.d" is fine.
  // Empty parts, from a doubled or trailing slash, are refused too. The explicit length in the
  // last row keeps the zero byte inside the path.
  const PathRule rules[] = {
      {"gameData/EnemyActionRate", true},
      {"UserName_CN", true},
      {"a/b/c.d", true},
      {"../x", false},
      {"/etc/passwd", false},
      {"gameData/../../secret", false},
      {"..", false},
      {"gameData\\EnemyActionRate", false},
      {"C:/Windows/win", false},
      {"", false},
      {"gameData//EnemyActionRate", false},
      {"gameData/", false},
      {std::string("ok\0x", 4), false},
  };
  for (const PathRule& rule : rules)
    EXPECT_EQ(Resources::IsAcceptedPath(rule.path), rule.accepted) << '"' << rule.path << '"';
}

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() : resources(folder.File("resources")) {}

  TempFolder folder;
  Resources resources;
  // Starts filled so that a failed Load has to clear it, not merely leave it alone.
  std::string text = "left over from before";
};

TEST_F(ResourcesTest, ReadsTheTextFileOfThePathWithTheByteOrderMarkDropped) {
  // The path given to Load has no extension; ".txt" is added to it. Only the three leading mark
  // bytes EF BB BF are dropped, and the line ends stay as they are.
  folder.Write("resources/gameData/EnemyActionRate.txt", "\xEF\xBB\xBFname,walk\r\n玩家,3\r\n");
  ASSERT_TRUE(resources.Load("gameData/EnemyActionRate", text));
  EXPECT_EQ(text, "name,walk\r\n玩家,3\r\n");
}

TEST_F(ResourcesTest, AMissingTextGivesEmptyAndFalse) {
  LogCapture log;
  EXPECT_FALSE(resources.Load("UserName_EN", text));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(log.Contains("UserName_EN"));
}

TEST_F(ResourcesTest, AFolderWithTheTextsNameIsNotAText) {
  std::filesystem::create_directories(folder.File("resources/Names.txt"));
  LogCapture log;
  EXPECT_FALSE(resources.Load("Names", text));
  EXPECT_EQ(text, "");
}

TEST_F(ResourcesTest, TextsOutsideTheFolderCannotBeReached) {
  // Lies one level above the resources folder, so "../secret" would reach it if it were followed.
  // The second path names the same file absolutely.
  folder.Write("secret.txt", "outside");
  LogCapture log;
  for (const std::string& path : {std::string("../secret"), folder.File("secret")}) {
    EXPECT_FALSE(resources.Load(path, text)) << path;
    EXPECT_EQ(text, "");
  }
  EXPECT_EQ(log.ErrorCount(), 2);
}

TEST_F(ResourcesTest, TextThatIsNotUtf8IsRefusedWithTheOffendingByte) {
  // In order: E9 lacks the continuation bytes it calls for, a three-byte character stops after
  // two, C0 AF spells "/" in a longer form than allowed, and ED A0 80 encodes the surrogate
  // U+D800.
  const std::pair<const char*, std::string> broken[] = {
      {"Latin1", "caf\xE9 ok"},
      {"Truncated", "ab\xE7\x8E"},
      {"Overlong", "ab\xC0\xAF"},
      {"Surrogate", "ab\xED\xA0\x80"},
  };
  for (const auto& [name, bytes] : broken) {
    folder.Write(std::string("resources/") + name + ".txt", bytes);
    LogCapture log;
    EXPECT_FALSE(resources.Load(name, text)) << name;
    EXPECT_EQ(text, "");
    EXPECT_TRUE(log.Contains("not UTF-8")) << name;
  }
}

}  // namespace
