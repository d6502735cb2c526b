#pragma once
// Rich-text markup of interface texts: <color=#RRGGBB[AA]>...</color>,
// <size=N>...</size>, <b>...</b>, <i>...</i>; any other tag is plain text.
// Lines break at "\n" (a "\r" before it is dropped).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct TextRun {
  std::string text;  // UTF-8, no line breaks
  bool hasColor = false;
  Color color = Color::White();  // set by a colour tag
  int size = 14;
  int style = 0;  // FontStyle bits
};

struct TextLine {
  std::vector<TextRun> runs;
};

class RichText {
 public:
  // richText false takes every character literally.
  static std::vector<TextLine> Parse(std::string_view content, int baseSize, int baseStyle,
                                     bool richText);
};

}  // namespace engine
