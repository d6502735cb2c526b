/*
 * Splits marked-up text into lines made of runs of one style. Parse walks the bytes and hands line
 * breaks, tags and plain characters to a Parser, then takes its lines at the end. The Parser keeps
 * stacks of open colours and sizes and depth counts for bold and italic, and each character gets
 * the style they give at that moment. The kinds close independently of each other, and open tags
 * carry on across line breaks.
 */
#include "engine/ui/RichText.h"

#include <charconv>

#include "engine/ui/FontMetrics.h"

namespace engine {

namespace {

struct Style {
  bool hasColor = false;
  Color color = Color::White();
  int size = 14;
  int style = 0;
  bool operator==(const Style&) const = default;
};

class Parser {
 public:
  Parser(int baseSize, int baseStyle) : base_{false, Color::White(), baseSize, baseStyle} {
    // Character writes to the last line, so one must exist from the start; empty content therefore
    // gives one empty line.
    lines_.emplace_back();
  }

  // Applies the tag between '<' and '>' when it is one we know.
  bool Tag(std::string_view tag) {
    if (tag.starts_with("color=")) {
      Color c;
      if (!Color::Parse(std::string(tag.substr(6)), &c)) return false;
      colors_.push_back(c);
      return true;
    }
    if (tag.starts_with("size=")) {
      int size = 0;
      auto digits = tag.substr(5);
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
      // The whole value must be a positive number: "12px" stops early and "0" is too small, so
      // either tag stays visible as text.
      if (ec != std::errc() || end != digits.data() + digits.size() || size <= 0) return false;
      sizes_.push_back(size);
      return true;
    }
    if (tag == "/color") return Pop(colors_);
    if (tag == "/size") return Pop(sizes_);
    if (tag == "b") return Push(bold_);
    if (tag == "/b") return Pop(bold_);
    if (tag == "i") return Push(italic_);
    if (tag == "/i") return Pop(italic_);
    return false;
  }

  // Takes one byte at a time. A UTF-8 character of several bytes stays whole, since none of its
  // bytes equals '<' or a line break.
  void Character(char c) {
    Style s = Current();
    std::vector<TextRun>& runs = lines_.back().runs;
    // Compares styles, not tags, so "a<b></b>c" remains a single run "ac".
    if (runs.empty() || !SameStyle(runs.back(), s))
      runs.push_back({std::string(), s.hasColor, s.color, s.size, s.style});
    runs.back().text += c;
  }

  void LineBreak() { lines_.emplace_back(); }
  std::vector<TextLine> Take() { return std::move(lines_); }

 private:
  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }
  static bool Push(int& depth) {
    ++depth;
    return true;
  }
  static bool Pop(int& depth) {
    // A closing tag with nothing open is refused and so appears as text.
    if (depth == 0) return false;
    --depth;
    return true;
  }
  static bool SameStyle(const TextRun& r, const Style& s) {
    return Style{r.hasColor, r.color, r.size, r.style} == s;
  }
  Style Current() const {
    Style s = base_;
    if (!colors_.empty()) {
      s.hasColor = true;
      s.color = colors_.back();
    }
    if (!sizes_.empty()) s.size = sizes_.back();
    // Adds to the base style, so "</b>" cannot take away a bold that came from baseStyle.
    if (bold_ > 0) s.style |= kFontBold;
    if (italic_ > 0) s.style |= kFontItalic;
    return s;
  }

  Style base_;
  std::vector<Color> colors_;
  std::vector<int> sizes_;
  int bold_ = 0, italic_ = 0;
  std::vector<TextLine> lines_;
};

}  // namespace

std::vector<TextLine> RichText::Parse(std::string_view content, int baseSize, int baseStyle,
                                      bool richText) {
  Parser parser(baseSize, baseStyle);
  for (size_t i = 0; i < content.size(); ++i) {
    char c = content[i];
    if (c == '\r') continue;
    if (c == '\n') {
      parser.LineBreak();
      continue;
    }
    if (c == '<' && richText) {
      // Stopping at another '<' too keeps a stray one from swallowing a tag: in "1 < 2 <b>" the
      // first is plain text and "<b>" still works.
      size_t close = content.find_first_of("<>", i + 1);
      if (close != std::string_view::npos && content[close] == '>' &&
          parser.Tag(content.substr(i + 1, close - i - 1))) {
        // Moves to the '>', which the loop's own step then passes.
        i = close;
        continue;
      }
    }
    parser.Character(c);
  }
  return parser.Take();
}

}  // namespace engine
