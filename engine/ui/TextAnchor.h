#pragma once

namespace engine {

// Where content sits in its rectangle, rows from the top.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0, 0.5 or 1 from the left, and from the top.
inline float HorizontalFraction(TextAnchor a) {
  return 0.5f * float(int(a) % 3);
}
inline float VerticalFractionFromTop(TextAnchor a) {
  return 0.5f * float(int(a) / 3);
}

}  // namespace engine
