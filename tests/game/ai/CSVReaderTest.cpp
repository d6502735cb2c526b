/*
 * Checks how table text is cut into rows of fields, then how a named table resource is loaded, and
 * finally that the shipped enemy rate table keeps the shape and ranges expected of it. The text
 * cases need no world, while the resource cases keep a test world alive around each read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/CSVReader.h"
#include "tests/support/TestWorld.h"

namespace {

using Rows = CSVReader::Rows;

struct TextCase {
  const char* what;
  std::string text;
  int32_t startLine;
  Rows expected;
};

TEST(CSVReaderText, SplitsLinesAndFields) {
  const TextCase cases[] = {
      {"mixed separators split like one",
       "h\n1|2,3|4\n1,2,3,4\n1|2|3|4",
       1,
       {{"1", "2", "3", "4"}, {"1", "2", "3", "4"}, {"1", "2", "3", "4"}}},
      {"header skipped", "Rank|Idle\n5|6", 1, {{"5", "6"}}},
      {"start line zero reads the header", "Rank|Idle\n5|6", 0, {{"Rank", "Idle"}, {"5", "6"}}},
      {"empty lines skipped, trailing line feed too", "h\n\n1|2\n\n\n3\n", 1, {{"1", "2"}, {"3"}}},
      {"empty lines do not shift the start", "\n\na|b", 2, {{"a", "b"}}},
      {"written line breaks become real ones",
       "h\nline one\\nline two|\\n\\n",
       1,
       {{"line one\nline two", "\n\n"}}},
      {"a lone backslash stays", "h\na\\|b\\", 1, {{"a\\", "b\\"}}},
      {"empty fields kept", "h\n|,|", 1, {{"", "", "", ""}}},
      {"start beyond the end", "a\nb", 5, {}},
      {"negative start reads everything", "a\nb", -3, {{"a"}, {"b"}}},
      {"empty text", "", 0, {}},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(CSVReader::ReadCSVText(c.text, c.startLine), c.expected) << c.what;
}

struct CSVReaderResources : ::testing::Test {
  TestWorld tw;
};

TEST_F(CSVReaderResources, MissingTableGivesNoRowsAndAReason) {
  std::string error;
  EXPECT_TRUE(CSVReader::ReadCSVData("gameData/NoSuchTable", 1, &error).empty());
  EXPECT_NE(error.find("gameData/NoSuchTable"), std::string::npos) << error;
}

// The enemy rate table: ascending rank thresholds covering every rank,
// eleven whole numbers per row, weights that can be drawn from.
TEST_F(CSVReaderResources, EnemyRateTableCoversEveryRank) {
  std::string error;
  const Rows rows = CSVReader::ReadCSVData("gameData/EnemyActionRate", 1, &error);
  ASSERT_FALSE(rows.empty()) << error;
  int previous = 0;
  for (const std::vector<std::string>& row : rows) {
    // This has to stop the test when it fails, since numbers[10] is read further down and a
    // shorter row would be read past its end.
    ASSERT_EQ(row.size(), 11u) << row[0];
    std::vector<int> numbers;
    for (const std::string& field : row) {
      size_t used = 0;
      // stoi stops at the first character that is no digit: "4.5" would give 4 with one character
      // used out of three, which the next line catches.
      numbers.push_back(std::stoi(field, &used));
      EXPECT_EQ(used, field.size()) << "not a whole number: " << field;
    }
    EXPECT_GT(numbers[0], previous) << "thresholds ascend";
    previous = numbers[0];
    int weights = 0;
    for (int i = 1; i <= 9; ++i) {
      EXPECT_GE(numbers[i], 0) << row[0];
      weights += numbers[i];
    }
    // A row whose nine weights were all zero would leave nothing to weigh between the states.
    EXPECT_GT(weights, 0) << row[0];
    EXPECT_GE(numbers[10], 0) << row[0];
    EXPECT_LE(numbers[10], 70) << row[0];
  }
  // Rank 1 lies below the first threshold, 2. As thresholds ascend, previous now holds the largest
  // one.
  EXPECT_EQ(std::stoi(rows.front()[0]), 2) << "rank 1 has its own row";
  EXPECT_GT(previous, 55) << "ranks past 55 find a row";
}

}  // namespace
