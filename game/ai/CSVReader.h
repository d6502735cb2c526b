#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads the game's small data tables: one row per line, fields split at
// every "|" or ",", and "\n" written out in a field standing for a line break.
class CSVReader {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  // The rows of a text resource from line startLine on (0 is the first
  // line), empty lines skipped. A missing or unreadable resource gives no
  // rows, an error line in the log and, when asked for, the reason in error.
  static Rows ReadCSVData(const std::string& resPath, int32_t startLine,
                          std::string* error = nullptr);
  // The same over a text already in memory.
  static Rows ReadCSVText(std::string_view text, int32_t startLine);

 private:
  static std::vector<std::string> SplitFields(std::string_view line);
  static std::string UnescapeLineBreaks(std::string_view field);
};
