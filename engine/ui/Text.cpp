/*
 * Lays out a string as lines of styled runs and emits one draw item per visible run. lines()
 * caches the parsed text, Measure sizes each line with the world's font metrics or a fixed-width
 * fallback, and AppendDrawItems aligns, optionally shrinks and places the result. The preferred
 * sizes use the same measurements without the shrinking.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Font.h"
#include "engine/scene/World.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Utf8.h"

namespace engine {

// The caller owns the fallback, which must outlive the returned reference. A text attached to no
// object has no world to ask and gets the fallback.
IFontMetrics& Text::Metrics(IFontMetrics& fallback) const {
  IFontMetrics* m = gameObject() ? world().Service<IFontMetrics>() : nullptr;
  return m ? *m : fallback;
}

const std::vector<TextLine>& Text::lines() const {
  if (parsedSize_ != fontSize || parsedStyle_ != fontStyle || parsedRich_ != supportRichText ||
      parsedText_ != text) {
    // Runs before the parsed values are updated, because RewritePlainLine compares the old size
    // and style with the current ones.
    if (!RewritePlainLine()) lines_ = RichText::Parse(text, fontSize, fontStyle, supportRichText);
    parsedText_ = text;
    parsedSize_ = fontSize;
    parsedStyle_ = fontStyle;
    parsedRich_ = supportRichText;
  }
  return lines_;
}

// A plain one-line text that stays plain (a clock, a count) is written into
// the run it had, as parsing would lay it out, instead of parsed afresh into
// new lists at every change.
bool Text::RewritePlainLine() const {
  // Returning false only means a full parse; with rich text on, any "<" forces one, even if it
  // turns out to be no tag.
  if (text.find_first_of(supportRichText ? "\r\n<" : "\r\n") != std::string::npos) return false;
  if (lines_.size() != 1 || parsedSize_ != fontSize || parsedStyle_ != fontStyle) return false;
  std::vector<TextRun>& runs = lines_.front().runs;
  if (runs.size() > 1) return false;
  // A run shaped by a tag must not pass its look on to plain text that replaces it.
  if (runs.size() == 1 &&
      (runs[0].hasColor || runs[0].size != fontSize || runs[0].style != fontStyle))
    return false;
  // The line stays without runs, so an empty text still has the height of one line.
  if (text.empty()) {
    runs.clear();
    return true;
  }
  if (runs.empty()) runs.push_back({std::string(), false, Color::White(), fontSize, fontStyle});
  runs[0].text.assign(text);
  return true;
}

float Text::RunWidth(IFontMetrics& m, const TextRun& run) const {
  float width = 0;
  // utf8::Next moves pos past the code point it reads, which is what ends the loop.
  for (size_t pos = 0; pos < run.text.size();)
    width += m.Advance(font, utf8::Next(run.text, pos), run.size, run.style);
  return width;
}

Text::LineMetrics Text::Measure(IFontMetrics& m, const TextLine& line) const {
  // Starting from fontSize keeps an empty line at full height and stops smaller runs from lowering
  // a line; larger runs raise it.
  int size = fontSize;
  LineMetrics lm;
  for (const TextRun& run : line.runs) {
    lm.width += RunWidth(m, run);
    size = std::max(size, run.size);
  }
  // Spacing scales the height but not the ascent, so extra space falls below the glyphs. With the
  // fixed metrics, size 20 and spacing 1.5 give a height of 36 and an ascent of 19.2.
  lm.height = m.LineHeight(font, size) * lineSpacing;
  lm.ascent = m.Ascent(font, size);
  return lm;
}

// Measures the string as it stands, at the element's own size and style; markup is counted as
// characters.
float Text::MeasureWidth(std::string_view s) const {
  FixedFontMetrics fallback;
  IFontMetrics& m = Metrics(fallback);
  float width = 0;
  for (size_t pos = 0; pos < s.size();)
    width += m.Advance(font, utf8::Next(s, pos), fontSize, fontStyle);
  return width;
}

float Text::preferredWidth() const {
  FixedFontMetrics fallback;
  IFontMetrics& m = Metrics(fallback);
  float width = 0;
  for (const TextLine& line : lines()) width = std::max(width, Measure(m, line).width);
  return width;
}

float Text::preferredHeight() const {
  FixedFontMetrics fallback;
  IFontMetrics& m = Metrics(fallback);
  float height = 0;
  for (const TextLine& line : lines()) height += Measure(m, line).height;
  return height;
}

void Text::AppendDrawItems(const UiPaint& paint, UiDrawList& out) {
  RectTransform* rect = rectTransform();
  if (!rect || color.a * paint.alpha <= 0) return;
  FixedFontMetrics fallback;
  IFontMetrics& m = Metrics(fallback);
  const std::vector<TextLine>& all = lines();

  float blockHeight = 0, blockWidth = 0;
  lineMetrics_.clear();
  for (const TextLine& line : all) {
    lineMetrics_.push_back(Measure(m, line));
    blockHeight += lineMetrics_.back().height;
    blockWidth = std::max(blockWidth, lineMetrics_.back().width);
  }
  Vec2 min = rect->rectMin(), size = rect->rectSize();
  float fit = 1;
  if (shrinkToFit) {
    // One factor serves both axes. A 200x60 block in a 100x20 rectangle gets 0.5 for the width;
    // its height of 30 is still too much, so the factor becomes 20/60, which also fits the width.
    if (blockWidth > size.x && blockWidth > 0) fit = std::max(0.0f, size.x) / blockWidth;
    if (blockHeight * fit > size.y && blockHeight > 0) fit = std::max(0.0f, size.y) / blockHeight;
    for (LineMetrics& lm : lineMetrics_) {
      lm.width *= fit;
      lm.height *= fit;
      lm.ascent *= fit;
    }
    blockHeight *= fit;
  }
  // Screen y grows upwards, so lines are placed from the top down. A block of 40 in a height of
  // 100 from y 0, at fraction 0.5, starts at 70.
  float top = min.y + size.y - (size.y - blockHeight) * VerticalFractionFromTop(alignment);
  // Glyphs are drawn at the size they cover on screen.
  float pixelScale = glm::length(Vec2(paint.toScreen[0])) * fit;

  for (size_t i = 0; i < all.size(); ++i) {
    const LineMetrics& lm = lineMetrics_[i];
    float x = min.x + (size.x - lm.width) * HorizontalFraction(alignment);
    float baseline = top - lm.ascent;
    for (const TextRun& run : all[i].runs) {
      // A colour tag sets the hue; the element's and the groups' alpha still fade it.
      Color c = run.hasColor ? run.color.WithAlpha(run.color.a * color.a) : color;
      c.a *= paint.alpha;
      // RunWidth measures at full size, so the fit is applied again here; lm is already scaled.
      float width = RunWidth(m, run) * fit;
      // A fully transparent run draws nothing but still advances x, keeping its neighbours in
      // place.
      if (c.a > 0) {
        UiDrawItem& item = out.emplace_back();
        item.kind = UiDrawItem::Kind::Text;
        SetCorners(item, paint.toScreen, {x, top - lm.height}, {width, lm.height});
        item.color = c;
        item.text = run.text;
        item.font = font;
        // The size follows the length of the matrix's x axis, so rotation leaves it unchanged:
        // size 20 at scale 1.5 becomes 30, and tiny text stops at 1.
        item.fontSize = std::max(1, int(std::lround(float(run.size) * pixelScale)));
        item.fontStyle = run.style;
        item.baseline = Vec2(paint.toScreen * glm::vec4(x, baseline, 0, 1));
      }
      x += width;
    }
    top -= lm.height;
  }
}

void Text::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  Field(v, "text", text);
  Field(v, "font", font);
  Field(v, "fontSize", fontSize);
  Field(v, "fontStyle", fontStyle);
  Field(v, "alignment", alignment);
  Field(v, "lineSpacing", lineSpacing);
  Field(v, "supportRichText", supportRichText);
  Field(v, "shrinkToFit", shrinkToFit);
}

}  // namespace engine
