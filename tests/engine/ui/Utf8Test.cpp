// Code points of interface text, including malformed bytes from outside.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

TEST(Utf8Test, DecodesEveryWidthAndRoundTrips) {
  // One code point for each encoded width, from one byte to four, so the text holds 1 + 2 + 3 + 4
  // = 10 bytes but only four code points.
  const uint32_t points[] = {'A', 0xE9, 0x5200, 0x1F600};
  std::string s;
  for (uint32_t cp : points) utf8::Append(s, cp);
  EXPECT_EQ(s.size(), 1u + 2 + 3 + 4);
  size_t pos = 0;
  for (uint32_t cp : points) EXPECT_EQ(utf8::Next(s, pos), cp);
  EXPECT_EQ(pos, s.size());
  EXPECT_EQ(utf8::Length(s), 4u);
}

TEST(Utf8Test, PrefixAndDropLastWorkOnWholeCodePoints) {
  const std::string s = "名称ab最";
  EXPECT_EQ(utf8::Prefix(s, 2), "名称");
  // A count beyond the five code points present gives the whole text.
  EXPECT_EQ(utf8::Prefix(s, 99), s);
  EXPECT_EQ(utf8::DropLast(s), "名称ab");
  EXPECT_EQ(utf8::DropLast("名"), "");
  EXPECT_EQ(utf8::DropLast(""), "");
}

struct Malformed {
  const char* name;
  std::string bytes;
  // The expected code point count, with each bad byte counting as one: "a" followed by a
  // three-byte sequence cut after two bytes gives 1 + 2 = 3.
  size_t length;
};

class Utf8MalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(Utf8MalformedTest, BadBytesCountAsReplacementsOneAtATime) {
  const Malformed& m = GetParam();
  EXPECT_EQ(utf8::Length(m.bytes), m.length);
  size_t pos = 0;
  while (pos < m.bytes.size()) utf8::Next(m.bytes, pos);
  EXPECT_EQ(pos, m.bytes.size()) << "decoding never runs past the end";
  std::string_view rest = m.bytes;
  // DropLast has to agree with Length on what one step is. If it removed less than Length counts,
  // some bytes would be left after this many steps.
  for (size_t i = 0; i < m.length; ++i) rest = utf8::DropLast(rest);
  EXPECT_TRUE(rest.empty());
}

INSTANTIATE_TEST_SUITE_P(Bytes, Utf8MalformedTest,
                         ::testing::Values(Malformed{"Truncated", "a\xE5\x88", 3},
                                           Malformed{"LoneContinuation", "\x88x", 2},
                                           Malformed{"BadLead", "\xFF\xFE", 2},
                                           Malformed{"BrokenSequence", "\xE5x\x88", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
