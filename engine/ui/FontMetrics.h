#pragma once
#include <cstdint>

namespace engine {

struct Font;

enum FontStyle : int { kFontNormal = 0, kFontBold = 1, kFontItalic = 2 };

// Glyph measurement for text layout; the SDL_ttf implementation lives in
// sdl/, a fixed-width stand-in serves runs without fonts.
class IFontMetrics {
 public:
  virtual ~IFontMetrics() = default;
  // Horizontal advance in pixels of one code point at a font size.
  virtual float Advance(const Font* font, uint32_t codepoint, int size, int style) = 0;
  virtual float LineHeight(const Font* font, int size) = 0;
  // Distance from a line's top to its baseline.
  virtual float Ascent(const Font* font, int size) { return 0.8f * LineHeight(font, size); }
};

// Latin glyphs half an em wide, wide glyphs (CJK) a full em.
class FixedFontMetrics final : public IFontMetrics {
 public:
  float Advance(const Font* font, uint32_t codepoint, int size, int style) override;
  float LineHeight(const Font* font, int size) override;
};

}  // namespace engine
