/*
 * Holds a colour as four floats that may leave 0 to 1; ToRgba8 clamps them when packing.
 */
#pragma once
#include <cstdint>
#include <string>

namespace engine {

struct Color {
  // A default colour is transparent black, while the three-argument constructor gives an opaque
  // one.
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Compares floats exactly, with no tolerance for rounding.
  bool operator==(const Color& o) const = default;

  // "#RRGGBB" or "#RRGGBBAA"; returns false on anything else.
  static bool Parse(const std::string& hex, Color* out);
  // Red takes the top byte and alpha the lowest: opaque red is 0xFF0000FF.
  uint32_t ToRgba8() const;
};

Color Lerp(const Color& a, const Color& b, float t);  // t clamped

}  // namespace engine
