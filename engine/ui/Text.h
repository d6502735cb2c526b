#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct Font;
class IFontMetrics;

// A label: UTF-8 content with line breaks and rich-text tags, laid out in
// its rectangle by alignment without wrapping. Widths are sums of glyph
// advances from the world's IFontMetrics (fixed metrics when it has none).
class Text final : public Graphic {
  RB_COMPONENT(Text)
 public:
  std::string text;
  const Font* font = nullptr;
  int32_t fontSize = 14;
  int32_t fontStyle = 0;  // FontStyle bits
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool supportRichText = true;
  // A text longer (or taller) than its rectangle is drawn smaller to fit.
  bool shrinkToFit = false;

  // Sum of the advances of every code point of s at this text's size and
  // style, tags and breaks included as characters.
  float MeasureWidth(std::string_view s) const;
  // The widest laid-out line and the height of all lines, in canvas units.
  float preferredWidth() const;
  float preferredHeight() const;
  const std::vector<TextLine>& lines() const;

  void AppendDrawItems(const UiPaint& paint, UiDrawList& out) override;
  void Reflect(FieldVisitor& v) override;

 private:
  struct LineMetrics {
    float width = 0;
    float height = 0;  // line advance including the spacing
    float ascent = 0;
  };
  IFontMetrics& Metrics(IFontMetrics& fallback) const;
  float RunWidth(IFontMetrics& m, const TextRun& run) const;
  LineMetrics Measure(IFontMetrics& m, const TextLine& line) const;
  bool RewritePlainLine() const;

  // Parsed content, kept until the content or base style changes.
  mutable std::vector<TextLine> lines_;
  mutable std::string parsedText_;
  mutable int parsedSize_ = -1, parsedStyle_ = -1;
  mutable bool parsedRich_ = true;
  std::vector<LineMetrics> lineMetrics_;  // reused by every draw
};

}  // namespace engine
