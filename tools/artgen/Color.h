#pragma once
// Straight (not premultiplied) RGBA colours in 0..1 and the few colour
// operations the painters use.
#include <cstdint>
#include <string>

namespace artgen {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static Color Hex(uint32_t rgb, float alpha = 1);  // 0xRRGGBB
  static Color Hsv(float hueTurns, float saturation, float value, float alpha = 1);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color Lighter(float amount) const;  // towards white
  Color Darker(float amount) const;   // towards black
  std::string ToHex() const;          // "#RRGGBBAA"
};

Color Mix(const Color& a, const Color& b, float t);

}  // namespace artgen
