/*
 * Writes through CheckedFile to a temporary folder, to a device that is always full and to a path
 * that cannot be created. Failures come back as false with a message, and a failure sticks: later
 * writes and the final Close report it too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/CheckedFile.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using engine::CheckedFile;

TEST(CheckedFileTest, AWholeFileReachesTheDisk) {
  TempFolder folder;
  std::string error;
  // The length of 3 keeps the zero byte; without it the string would end after "x".
  ASSERT_TRUE(CheckedFile::WriteWhole(folder.File("a.bin"), std::string("x\0y", 3), &error))
      << error;
  EXPECT_EQ(folder.Read("a.bin"), std::string("x\0y", 3));
}

// /dev/full takes the open and every buffered write, then refuses the bytes
// when they are pushed out: just like a disk that has filled up.
TEST(CheckedFileTest, AFullDiskIsAFailureNamingTheFileAndTheReason) {
  std::string error;
  EXPECT_FALSE(CheckedFile::WriteWhole("/dev/full", "picture bytes", &error));
  EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;

  CheckedFile lines;
  ASSERT_TRUE(lines.Open("/dev/full"));
  // The result is not checked here, since the line may only have reached the buffer.
  lines.Write("first line\n");
  EXPECT_FALSE(lines.Flush()) << "a flushed line that did not land is a failure";
  EXPECT_FALSE(lines.Write("second line\n")) << "nothing more is written after a failure";
  EXPECT_FALSE(lines.Close(&error));
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
}

TEST(CheckedFileTest, AFileThatCannotBeCreatedFailsAtOpen) {
  TempFolder folder;
  CheckedFile file;
  std::string error;
  EXPECT_FALSE(file.Open(folder.File("no/such/folder/a.bin"), &error));
  EXPECT_NE(error.find("no/such/folder/a.bin"), std::string::npos) << error;
  // Without an open file, Write and Close return false.
  EXPECT_FALSE(file.Write("x"));
  EXPECT_FALSE(file.Close());
}

}  // namespace
