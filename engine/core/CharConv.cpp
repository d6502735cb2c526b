/*
 * Writes floats and doubles as short decimal text and parses them back, with results in the form
 * of the standard to_chars and from_chars. Writing builds the whole text in a string first and
 * copies it out only if it fits; reading copies the input into a terminated string for the C
 * parser. Both directions parse through ReadBack, so digits are tested by the same conversion that
 * later reads them.
 */
#include "engine/core/CharConv.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

// Parses straight to T, so a float is rounded once and not first to double.
template <class T>
T ReadBack(const char* text, char** end) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, end);
  else
    return std::strtod(text, end);
}

std::string WholeNumber(double value) {
  // The largest double has 309 digits before the point, so 400 leaves room for the sign and
  // terminator.
  char text[400];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// Fixed or scientific, whichever is shorter (fixed on a tie), from the
// shortest digits that read back as the value.
template <class T>
std::string Shortest(T value) {
  // NaN equals nothing, itself included, and neither NaN nor infinity prints an exponent for the
  // steps below to find.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
  char sci[48];
  // Nine digits for float and 17 for double are enough to read back exactly, so the last pass
  // succeeds at the latest.
  for (int precision = 0; precision < kMaxDigits; ++precision) {
    std::snprintf(sci, sizeof sci, "%.*e", precision, double(value));
    if (ReadBack<T>(sci, nullptr) == value) break;
  }
  std::string text = sci;
  std::string sign;
  if (text[0] == '-') {
    sign = "-";
    text.erase(0, 1);
  }
  size_t e = text.find('e');
  int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits = text.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);  // the decimal point
  std::string scientific = digits.substr(0, 1);
  if (digits.size() > 1) scientific += "." + digits.substr(1);
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+',
                std::abs(exponent));
  scientific += exponentText;
  std::string fixed;
  int n = int(digits.size());
  // 0.001 has digits "1" and exponent -3, giving "0.001", which ties with "1e-03" and wins; 0.0001
  // is longer than "1e-04" and loses.
  if (exponent < 0)
    fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
  else if (n <= exponent + 1)
    fixed = WholeNumber(std::fabs(value));  // to_chars writes whole numbers exactly
  else
    fixed = digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
  return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

template <class T>
std::to_chars_result Write(char* first, char* last, T value) {
  std::string text = Shortest(value);
  // Nothing is written when the text does not fit, and no terminator is added when it does.
  if (text.size() > size_t(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// strtod would also take spaces, a plus sign and hexadecimal; from_chars takes
// none, so only the characters of decimal numbers, "inf" and "nan" reach it.
template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
  std::string text(first, last);
  text.resize(std::min(text.size(), text.find_first_not_of("0123456789.eE+-infatyINFATY")));
  if (text.empty() || text[0] == '+') return {first, std::errc::invalid_argument};
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so an old ERANGE would be mistaken for
  // a new one.
  errno = 0;
  T parsed = ReadBack<T>(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace

std::to_chars_result ToCharsPortable(char* first, char* last, float value) {
  return Write(first, last, value);
}
std::to_chars_result ToCharsPortable(char* first, char* last, double value) {
  return Write(first, last, value);
}
std::from_chars_result FromCharsPortable(const char* first, const char* last, float& value) {
  return Read(first, last, value);
}
std::from_chars_result FromCharsPortable(const char* first, const char* last, double& value) {
  return Read(first, last, value);
}

}  // namespace engine
