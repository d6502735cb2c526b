/*
 * Keeps a small font as lists of strokes in a box one unit high and turns text into a single shape
 * that a canvas can fill and outline. The table is built once, on the first lookup, and is only
 * read after that. Measuring and shaping walk the text with the same advances and spacing, which
 * is what lets DrawText centre it. Coordinates stay in glyph heights until TextShape multiplies
 * them by the style's height.
 */
#include "Glyphs.h"

#include <map>

namespace artgen {
namespace {

using Strokes = std::vector<std::vector<Vec2>>;

// Angles are in degrees with 0 at the right and 90 at the bottom, since y grows downwards; a start
// above the end sweeps the other way. A sweep may pass 360 to stay one run: 200 to 390 goes from
// the left over the top to the lower right.
std::vector<Vec2> Arc(float cx, float cy, float rx, float ry, float from, float to) {
  return ArcPoints({cx, cy}, {rx, ry}, from, to, 20);
}

// The two runs become one stroke, so the pen also draws a straight line from the last point of a
// to the first point of b.
std::vector<Vec2> Join(std::vector<Vec2> a, const std::vector<Vec2>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::map<char32_t, Glyph> BuildFont() {
  std::map<char32_t, Glyph> f;
  f[U'0'] = {0.6f, {Arc(0.3f, 0.5f, 0.27f, 0.45f, 0, 360)}};
  f[U'1'] = {0.45f, {{{0.08f, 0.2f}, {0.25f, 0.05f}, {0.25f, 0.95f}}}};
  f[U'2'] = {0.6f,
             {Join(Arc(0.3f, 0.3f, 0.25f, 0.25f, 200, 390), {{0.05f, 0.95f}, {0.57f, 0.95f}})}};
  // The upper bowl ends at 450 degrees, (0.3, 0.51), and the lower one starts at 270 degrees,
  // (0.3, 0.49), so the two strokes overlap at the waist.
  f[U'3'] = {0.6f,
             {Arc(0.3f, 0.28f, 0.24f, 0.23f, 200, 450), Arc(0.3f, 0.72f, 0.27f, 0.23f, 270, 520)}};
  f[U'4'] = {0.6f, {{{0.45f, 0.95f}, {0.45f, 0.05f}, {0.03f, 0.68f}, {0.6f, 0.68f}}}};
  f[U'5'] = {0.6f,
             {Join({{0.55f, 0.05f}, {0.12f, 0.05f}, {0.09f, 0.47f}},
                   Arc(0.3f, 0.67f, 0.27f, 0.28f, 220, 520))}};
  f[U'6'] = {0.6f,
             {Join(Arc(0.35f, 0.55f, 0.3f, 0.5f, 300, 180), {{0.05f, 0.7f}}),
              Arc(0.3f, 0.7f, 0.25f, 0.25f, 0, 360)}};
  f[U'7'] = {0.6f, {{{0.03f, 0.05f}, {0.57f, 0.05f}, {0.22f, 0.95f}}}};
  f[U'8'] = {0.6f,
             {Arc(0.3f, 0.27f, 0.22f, 0.22f, 0, 360), Arc(0.3f, 0.72f, 0.27f, 0.23f, 0, 360)}};
  f[U'9'] = {0.6f,
             {Arc(0.3f, 0.3f, 0.25f, 0.25f, 0, 360),
              Join({{0.55f, 0.3f}}, Arc(0.25f, 0.45f, 0.3f, 0.5f, 0, 120))}};
  f[U'R'] = {0.62f,
             {Join(Join({{0.08f, 0.95f}, {0.08f, 0.05f}, {0.3f, 0.05f}},
                        Arc(0.3f, 0.28f, 0.23f, 0.23f, 270, 450)),
                   {{0.08f, 0.51f}}),
              {{0.3f, 0.51f}, {0.56f, 0.95f}}}};
  f[U'I'] = {0.3f, {{{0.15f, 0.05f}, {0.15f, 0.95f}}}};
  f[U'N'] = {0.62f, {{{0.08f, 0.95f}, {0.08f, 0.05f}, {0.54f, 0.95f}, {0.54f, 0.05f}}}};
  // Going from 320 down to 20 sweeps 300 degrees over the top, left and bottom, which leaves the
  // gap at the right where the bar goes in.
  f[U'G'] = {0.66f,
             {Join(Arc(0.33f, 0.5f, 0.29f, 0.45f, 320, 20), {{0.62f, 0.55f}, {0.36f, 0.55f}})}};
  f[U'B'] = {
      0.62f,
      {{{0.08f, 0.05f}, {0.08f, 0.95f}},
       Join(Join({{0.08f, 0.05f}}, Arc(0.28f, 0.27f, 0.22f, 0.22f, 270, 450)), {{0.08f, 0.49f}}),
       Join(Join({{0.08f, 0.49f}}, Arc(0.3f, 0.72f, 0.25f, 0.23f, 270, 450)), {{0.08f, 0.95f}})}};
  f[U'L'] = {0.56f, {{{0.08f, 0.05f}, {0.08f, 0.95f}, {0.54f, 0.95f}}}};
  f[U'A'] = {0.64f,
             {{{0.03f, 0.95f}, {0.32f, 0.05f}, {0.61f, 0.95f}}, {{0.14f, 0.64f}, {0.5f, 0.64f}}}};
  f[U'D'] = {0.64f,
             {Join(Join({{0.08f, 0.05f}, {0.08f, 0.95f}}, Arc(0.26f, 0.5f, 0.32f, 0.45f, 90, -90)),
                   {{0.08f, 0.05f}})}};
  f[U'E'] = {0.56f,
             {{{0.54f, 0.05f}, {0.08f, 0.05f}, {0.08f, 0.95f}, {0.54f, 0.95f}},
              {{0.08f, 0.5f}, {0.44f, 0.5f}}}};
  // 刀环大战 ("blade ring battle"), drawn stroke by stroke.
  f[U'刀'] = {1.0f,
              {{{0.15f, 0.25f}, {0.8f, 0.25f}, {0.8f, 0.88f}, {0.64f, 0.8f}},
               {{0.48f, 0.25f}, {0.45f, 0.55f}, {0.15f, 0.9f}}}};
  f[U'环'] = {1.0f,
              {{{0.06f, 0.22f}, {0.34f, 0.22f}},
               {{0.08f, 0.5f}, {0.32f, 0.5f}},
               {{0.2f, 0.22f}, {0.2f, 0.76f}},
               {{0.05f, 0.84f}, {0.36f, 0.7f}},
               {{0.42f, 0.2f}, {0.95f, 0.2f}},
               {{0.72f, 0.2f}, {0.58f, 0.5f}, {0.42f, 0.68f}},
               {{0.68f, 0.42f}, {0.68f, 0.95f}},
               {{0.78f, 0.5f}, {0.92f, 0.68f}}}};
  f[U'大'] = {1.0f,
              {{{0.1f, 0.38f}, {0.9f, 0.38f}},
               {{0.5f, 0.08f}, {0.48f, 0.5f}, {0.12f, 0.92f}},
               {{0.52f, 0.52f}, {0.9f, 0.92f}}}};
  f[U'战'] = {1.0f,
              {{{0.22f, 0.08f}, {0.22f, 0.5f}},
               {{0.22f, 0.28f}, {0.42f, 0.28f}},
               {{0.08f, 0.9f}, {0.08f, 0.5f}, {0.4f, 0.5f}, {0.4f, 0.9f}},
               {{0.08f, 0.88f}, {0.4f, 0.88f}},
               {{0.46f, 0.36f}, {0.95f, 0.3f}},
               {{0.6f, 0.08f}, {0.68f, 0.55f}, {0.9f, 0.9f}, {0.95f, 0.76f}},
               {{0.88f, 0.45f}, {0.5f, 0.88f}},
               {{0.78f, 0.1f}, {0.86f, 0.18f}}}};
  return f;
}

// The map never changes after this first call, so references to its glyphs stay valid.
const std::map<char32_t, Glyph>& Font() {
  static const std::map<char32_t, Glyph> font = BuildFont();
  return font;
}

}  // namespace

// A character the font lacks has no strokes but still advances half a height, so a space leaves a
// gap. Use HasGlyph to tell such a character from a drawn one.
const Glyph& GlyphFor(char32_t c) {
  static const Glyph none{0.5f, {}};
  auto it = Font().find(c);
  return it == Font().end() ? none : it->second;
}

bool HasGlyph(char32_t c) {
  return Font().count(c) > 0;
}

// Spacing counts only between glyphs. "10" at height 26 and spacing 0.12 is (0.45 + 0.12 + 0.6) *
// 26, about 30.4 pixels.
float TextWidth(const std::u32string& text, const TextStyle& style) {
  float width = 0;
  for (size_t i = 0; i < text.size(); ++i)
    width += GlyphFor(text[i]).advance + (i > 0 ? style.spacing : 0);
  return width * style.height;
}

Shape TextShape(const std::u32string& text, Vec2 origin, const TextStyle& style) {
  // Text without a single stroke returns this far-off circle itself.
  Shape result = Circle({-1e6f, -1e6f}, 0);  // empty start; its box is replaced below
  bool first = true;
  float x = 0;
  for (char32_t c : text) {
    const Glyph& glyph = GlyphFor(c);
    for (const auto& stroke : glyph.strokes) {
      std::vector<Vec2> points;
      for (Vec2 p : stroke)
        points.push_back(origin + Vec2{(x + p.x) * style.height, p.y * style.height});
      Shape s = Stroke(std::move(points), style.weight * style.height);
      // The first stroke replaces the placeholder instead of joining it, or the shape's box would
      // reach out to the far-off circle.
      result = first ? std::move(s) : Union(std::move(result), std::move(s));
      first = false;
    }
    x += glyph.advance + style.spacing;
  }
  return result;
}

// Centres the layout box, not the ink: stroke width and outline extend past the measured width.
void DrawText(Canvas& canvas, const std::u32string& text, Vec2 center, const TextStyle& style) {
  Vec2 origin{center.x - TextWidth(text, style) / 2, center.y - style.height / 2};
  Shape shape = TextShape(text, origin, style);
  canvas.Outlined(shape, style.fill, style.outline, style.outlineWidth);
}

}  // namespace artgen
