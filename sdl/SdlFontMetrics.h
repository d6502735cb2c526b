#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/ui/FontMetrics.h"
#include "sdl/SdlHandles.h"
#include "sdl/TupleLess.h"

namespace engine {

// Glyph measurement with SDL_ttf, and the open fonts the SDL renderer
// draws text with, so that text is set exactly as it was measured. A font
// asset without a file is the system font found by fontconfig (one with
// Chinese and Latin glyphs). Needs no window. When no font file can be
// opened, measurements fall back to the fixed-width stand-in.
class SdlFontMetrics final : public IFontMetrics {
 public:
  SdlFontMetrics();
  ~SdlFontMetrics() override;
  SdlFontMetrics(const SdlFontMetrics&) = delete;
  SdlFontMetrics& operator=(const SdlFontMetrics&) = delete;

  float Advance(const Font* font, uint32_t codepoint, int size, int style) override;
  float LineHeight(const Font* font, int size) override;
  float Ascent(const Font* font, int size) override;

  // The font of an asset (null: the system font) at a pixel size and
  // style, opened on first use; null when it cannot be opened.
  TTF_Font* FontFor(const Font* font, int size, int style = kFontNormal);

  // The file and face of the system font as fontconfig matches it; false
  // when fontconfig finds nothing.
  static bool FindSystemFont(std::string* path, int* faceIndex);

 private:
  using Key = std::tuple<std::string, int, int, int>;  // file, face, size, style
  // Looked up without copying the file name: glyphs are measured by the
  // thousand every drawn frame.
  using KeyView = std::tuple<std::string_view, int, int, int>;
  bool ready_ = false;
  bool systemSearched_ = false;
  std::string systemPath_;
  int systemFace_ = 0;
  std::map<Key, FontPtr, TupleLess> open_;
  std::set<Key, TupleLess> failed_;
  FixedFontMetrics fallback_;
};

}  // namespace engine
