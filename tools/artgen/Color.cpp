/*
 * Converts colours from packed RGB or from hue, saturation and value, blends them, and writes them
 * as hex text.
 */
#include "Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artgen {

Color Color::Hex(uint32_t rgb, float alpha) {
  return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f,
          float(rgb & 255) / 255.f, alpha};
}

// Whole turns drop out, so 1.25 equals 0.25: h is 1.5, sector 1, where x is half of c, giving full
// green and half red before m is added.
Color Color::Hsv(float hueTurns, float saturation, float value, float alpha) {
  float h = (hueTurns - std::floor(hueTurns)) * 6.f;
  float c = value * saturation;
  float x = c * (1.f - std::fabs(std::fmod(h, 2.f) - 1.f));
  float m = value - c;
  float r = 0, g = 0, b = 0;
  // The modulo sends h = 6, which float rounding can yield for a tiny negative hue, to sector 0.
  switch (int(h) % 6) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, alpha};
}

// The target takes this colour's own alpha, so the blend leaves opacity as it was.
Color Color::Lighter(float amount) const {
  return Mix(*this, Color{1, 1, 1, a}, amount);
}

Color Color::Darker(float amount) const {
  return Mix(*this, Color{0, 0, 0, a}, amount);
}

std::string Color::ToHex() const {
  auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return text;
}

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace artgen
