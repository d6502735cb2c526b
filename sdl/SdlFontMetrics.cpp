/*
 * Measures text with SDL_ttf fonts that are opened on demand and kept. The three measuring methods
 * go through FontFor(), which resolves the asset to a file and face, then looks up that file,
 * face, size and style among the open fonts. When it returns null, the fixed-width metrics answer
 * instead, so callers get a number even if SDL_ttf did not start.
 */
#include "sdl/SdlFontMetrics.h"

#include <SDL_ttf.h>
#ifndef RB_FONT_FILE
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>

#include "engine/core/Font.h"
#include "engine/core/Log.h"

namespace engine {

SdlFontMetrics::SdlFontMetrics() {
  ready_ = TTF_Init() == 0;
  if (!ready_) Log::Error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

SdlFontMetrics::~SdlFontMetrics() {
  open_.clear();  // the fonts close before SDL_ttf stops
  if (ready_) TTF_Quit();
}

#ifdef RB_FONT_FILE
// A build without fontconfig ships its font at a known path.
bool SdlFontMetrics::FindSystemFont(std::string* path, int* faceIndex) {
  *path = RB_FONT_FILE;
  *faceIndex = 0;
  return true;
}
#else
// Loads a configuration of its own and destroys it before returning. The outputs are written only
// when a match with a file name is found.
bool SdlFontMetrics::FindSystemFont(std::string* path, int* faceIndex) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return false;
  // Chinese coverage decides the match; the same face carries Latin glyphs.
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  bool found = false;
  FcChar8* file = nullptr;
  // The file name belongs to the match pattern, so it must be copied before the pattern is
  // destroyed below.
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    *path = reinterpret_cast<const char*>(file);
    int index = 0;
    *faceIndex = FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
    found = true;
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}
#endif

TTF_Font* SdlFontMetrics::FontFor(const Font* font, int size, int style) {
  if (!ready_) return nullptr;
  const bool system = !font || font->path.empty();
  if (system && !systemSearched_) {
    // Set before the search, so a failed one is neither repeated nor logged again; systemPath_
    // then stays empty and the check below returns null.
    systemSearched_ = true;
    if (!FindSystemFont(&systemPath_, &systemFace_)) Log::Error("fontconfig found no system font");
  }
  const std::string& path = system ? systemPath_ : font->path;
  const int face = system ? systemFace_ : font->faceIndex;
  if (path.empty()) return nullptr;
  // Raised before the key is built, so sizes 0 and 1 share one font.
  size = std::max(size, 1);
  const KeyView key{path, face, size, style};
  if (auto it = open_.find(key); it != open_.end()) return it->second.get();
  // Remembering failures avoids a file access and a log line for every glyph measured.
  if (failed_.find(key) != failed_.end()) return nullptr;
  FontPtr opened(TTF_OpenFontIndex(path.c_str(), size, face));
  if (!opened) {
    Log::Error("cannot open the font " + path + ": " + TTF_GetError());
    failed_.emplace(path, face, size, style);
    return nullptr;
  }
  // Style is a state of the opened font itself, which is why it is part of the key and each style
  // gets its own font.
  TTF_SetFontStyle(opened.get(), ((style & kFontBold) ? TTF_STYLE_BOLD : 0) |
                                     ((style & kFontItalic) ? TTF_STYLE_ITALIC : 0));
  return open_.emplace(Key{path, face, size, style}, std::move(opened)).first->second.get();
}

float SdlFontMetrics::Advance(const Font* font, uint32_t codepoint, int size, int style) {
  TTF_Font* f = FontFor(font, size, style);
  int minX, maxX, minY, maxY, advance = 0;
  // The fallback works per glyph: a codepoint that SDL_ttf cannot measure uses it even when the
  // font is open.
  if (!f || TTF_GlyphMetrics32(f, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
    return fallback_.Advance(font, codepoint, size, style);
  return float(advance);
}

float SdlFontMetrics::LineHeight(const Font* font, int size) {
  TTF_Font* f = FontFor(font, size);
  return f ? float(TTF_FontLineSkip(f)) : fallback_.LineHeight(font, size);
}

float SdlFontMetrics::Ascent(const Font* font, int size) {
  TTF_Font* f = FontFor(font, size);
  return f ? float(TTF_FontAscent(f)) : fallback_.Ascent(font, size);
}

}  // namespace engine
