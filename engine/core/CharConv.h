#pragma once
// Locale-free number text for floats and doubles: the shortest text that
// reads back as the same number, as std::to_chars writes it. libc++ 13 (the
// browser build's) has no floating-point to_chars/from_chars; there the
// portable versions below stand in, built on printf and strtod.
#include <charconv>
#include <version>

namespace engine {

std::to_chars_result ToCharsPortable(char* first, char* last, float value);
std::to_chars_result ToCharsPortable(char* first, char* last, double value);
std::from_chars_result FromCharsPortable(const char* first, const char* last, float& value);
std::from_chars_result FromCharsPortable(const char* first, const char* last, double& value);

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  if constexpr (std::is_floating_point_v<T>)
    return ToCharsPortable(first, last, value);
  else
    return std::to_chars(first, last, value);
#endif
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  if constexpr (std::is_floating_point_v<T>)
    return FromCharsPortable(first, last, value);
  else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
