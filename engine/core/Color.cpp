/*
 * Converts colours between hex text, float channels and packed 32-bit integers, and blends them.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cctype>

namespace engine {

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// out is written only after every digit has parsed, so a failed call leaves it unchanged.
bool Color::Parse(const std::string& hex, Color* out) {
  if (hex.size() != 7 && hex.size() != 9) return false;
  if (hex[0] != '#') return false;
  float channels[4] = {0, 0, 0, 1};
  // Seven characters give three pairs and nine give four, so "#RRGGBB" keeps the alpha of 1 set
  // above.
  for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
    int hi = HexDigit(hex[1 + i * 2]);
    int lo = HexDigit(hex[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = float(hi * 16 + lo) / 255.0f;
  }
  *out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

static uint32_t Channel8(float v) {
  // Adding 0.5 before truncation rounds to nearest, so 0.5 gives 128.
  return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

uint32_t Color::ToRgba8() const {
  return Channel8(r) << 24 | Channel8(g) << 16 | Channel8(b) << 8 | Channel8(a);
}

Color Lerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace engine
