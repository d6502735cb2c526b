#pragma once
// A small stroke font for the pictures that carry writing: digits, the
// Latin letters of the title and the four characters of the Chinese title.
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

struct Glyph {
  float advance = 0;                       // in glyph heights
  std::vector<std::vector<Vec2>> strokes;  // in a box one unit high, y down
};

// The glyph for a character (a UTF-32 code point); an empty glyph when the
// font lacks it.
const Glyph& GlyphFor(char32_t c);
bool HasGlyph(char32_t c);

struct TextStyle {
  float height = 32;      // pixels
  float weight = 0.16f;   // stroke width in glyph heights
  float spacing = 0.12f;  // between glyphs, in glyph heights
  Paint fill = Paint::Solid(Color{1, 1, 1, 1});
  Color outline{0.1f, 0.1f, 0.15f, 1};
  float outlineWidth = 3;  // pixels
};

float TextWidth(const std::u32string& text, const TextStyle& style);
// One shape for the whole text, its top-left corner at origin.
Shape TextShape(const std::u32string& text, Vec2 origin, const TextStyle& style);
// Draws the text centred on a point.
void DrawText(Canvas& canvas, const std::u32string& text, Vec2 center, const TextStyle& style);

}  // namespace artgen
