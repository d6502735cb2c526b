/*
 * Holds ToCharsPortable to the exact text of std::to_chars, first on picked values and then on
 * random bit patterns, each as a double and as a float. FromCharsPortable is checked against a
 * table of expected results instead: the value, whether an error is set, and how far it read. A
 * last case gives the writer too little room.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/CharConv.h"

namespace engine {
namespace {

template <class T>
std::string Standard(T value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

template <class T>
std::string Portable(T value) {
  char buffer[64];
  return std::string(buffer, ToCharsPortable(buffer, buffer + sizeof buffer, value).ptr);
}

// The browser's stand-in must write what the desktop writes, or profiles and
// reports would differ between the two builds.
TEST(PortableNumberTextTest, WritesWhatTheStandardLibraryWrites) {
  const double rows[] = {0.0,
                         -0.0,
                         1.0,
                         0.1,
                         -2.5,
                         100.0,
                         1e7,
                         1.5e-7,
                         123456789.0,
                         1e21,
                         1e22,
                         1e-5,
                         0.001,
                         260.0,
                         1e16,
                         3.14159,
                         8.100048065185547,
                         2e-300,
                         1e300,
                         1234.5e10,
                         5e-324,
                         std::numeric_limits<double>::max()};
  for (double d : rows) {
    EXPECT_EQ(Portable(d), Standard(d)) << Standard(d);
    EXPECT_EQ(Portable(float(d)), Standard(float(d))) << Standard(float(d));
  }
  // The fixed seed draws the same 20000 patterns on every run, so a failure can be repeated.
  std::mt19937_64 bits(20270104);
  for (int i = 0; i < 20000; ++i) {
    uint64_t b = bits();
    double d;
    std::memcpy(&d, &b, sizeof d);
    float f;
    // The float takes the upper half of the same draw. Raw bits spread over all exponents, so tiny
    // and huge numbers come up as often as ordinary ones.
    uint32_t b32 = uint32_t(b >> 32);
    std::memcpy(&f, &b32, sizeof f);
    // Random bits also form infinities and NaNs, which are left out of the comparison.
    if (std::isfinite(d)) {
      ASSERT_EQ(Portable(d), Standard(d)) << Standard(d);
    }
    if (std::isfinite(f)) {
      ASSERT_EQ(Portable(f), Standard(f)) << Standard(f);
    }
  }
}

TEST(PortableNumberTextTest, ReadsOnlyWhatFromCharsReads) {
  struct Row {
    const char* text;
    bool ok;
    double value;
    size_t used;  // characters taken
  } rows[] = {{"0.25", true, 0.25, 4}, {"-3", true, -3, 2},  {"1e3xyz", true, 1000, 3},
              {"0x10", true, 0, 1},    {"+1", false, 0, 0},  {" 1", false, 0, 0},
              {"", false, 0, 0},       {"abc", false, 0, 0}, {"1e999", false, 0, 5}};
  for (const Row& r : rows) {
    // No row expects 42, so a refused text that still wrote something would show.
    double value = 42;
    const char* end = r.text + std::strlen(r.text);
    auto result = FromCharsPortable(r.text, end, value);
    EXPECT_EQ(result.ec == std::errc(), r.ok) << r.text;
    if (r.ok) {
      EXPECT_EQ(value, r.value) << r.text;
      EXPECT_EQ(size_t(result.ptr - r.text), r.used) << r.text;
    } else {
      EXPECT_EQ(value, 42) << "a refused text leaves the value alone: " << r.text;
    }
  }
}

TEST(PortableNumberTextTest, ATooSmallBufferIsRefused) {
  char buffer[3];
  // 0.125 takes five characters and the buffer holds three.
  EXPECT_EQ(ToCharsPortable(buffer, buffer + sizeof buffer, 0.125).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace engine
