#include "engine/ui/FontMetrics.h"

namespace engine {

namespace {

// East Asian wide ranges: Hangul Jamo, CJK radicals to Yi, Hangul syllables,
// compatibility ideographs and forms, full-width forms, the supplementary planes.
bool IsWide(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace

float FixedFontMetrics::Advance(const Font*, uint32_t codepoint, int size, int) {
  if (size <= 0 || codepoint < 0x20 || codepoint == 0x7F) return 0;
  return IsWide(codepoint) ? float(size) : 0.5f * float(size);
}

float FixedFontMetrics::LineHeight(const Font*, int size) {
  return size > 0 ? 1.2f * float(size) : 0;
}

}  // namespace engine
