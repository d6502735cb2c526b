// Glyph measurement with SDL_ttf and the system font, with no window.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/Assets.h"
#include "engine/ui/Utf8.h"
#include "sdl/SdlFontMetrics.h"

using namespace engine;

namespace {

// Adds up the advances one code point at a time. Next moves pos forward itself, which is why the
// loop has no step of its own, and a Chinese character of three bytes counts once. An empty text
// gives 0.
float Width(SdlFontMetrics& metrics, const Font* font, const std::string& text, int size) {
  float width = 0;
  for (size_t pos = 0; pos < text.size();)
    width += metrics.Advance(font, utf8::Next(text, pos), size, kFontNormal);
  return width;
}

// A font file may hold several faces, so the search yields an index along with the path.
TEST(SdlFontMetrics, FontconfigFindsASystemFontFile) {
  std::string path;
  int face = -1;
  ASSERT_TRUE(SdlFontMetrics::FindSystemFont(&path, &face));
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_GE(face, 0);
}

class StringWidths : public ::testing::TestWithParam<const char*> {};

TEST_P(StringWidths, ArePositiveAndGrowWithTheSize) {
  SdlFontMetrics metrics;
  // Starting from 0 makes the first comparison prove a positive width; the later ones prove strict
  // growth.
  float previous = 0;
  for (int size : {12, 18, 24, 36, 48}) {
    float width = Width(metrics, nullptr, GetParam(), size);
    EXPECT_GT(width, previous) << "size " << size;
    previous = width;
  }
}

// Test names must be plain ASCII letters, digits or underscores, so the Chinese text cannot name
// its own test and the index picks a label.
INSTANTIATE_TEST_SUITE_P(Scripts, StringWidths, ::testing::Values("Ringblade", "环刃竞技场"),
                         [](const auto& info) { return info.index == 0 ? "Ascii" : "Chinese"; });

TEST(SdlFontMetrics, ChineseGlyphsAreWiderThanLatinLetters) {
  SdlFontMetrics metrics;
  float wide = metrics.Advance(nullptr, U'刃', 32, kFontNormal);
  float narrow = metrics.Advance(nullptr, U'i', 32, kFontNormal);
  // The bound is 25.6 for size 32, as Chinese glyphs fill nearly a full square.
  EXPECT_GT(wide, 0.8f * 32);
  EXPECT_GT(wide, narrow);
  ASSERT_NE(nullptr, metrics.FontFor(nullptr, 32));
  // Shows that the font really has this glyph, so the width above is not that of a missing-glyph
  // box.
  EXPECT_TRUE(TTF_GlyphIsProvided32(metrics.FontFor(nullptr, 32), U'刃'));
}

TEST(SdlFontMetrics, LinesAreTallerThanTheirAscentAndGrowWithTheSize) {
  SdlFontMetrics metrics;
  EXPECT_GT(metrics.LineHeight(nullptr, 24), metrics.LineHeight(nullptr, 12));
  EXPECT_GT(metrics.Ascent(nullptr, 24), 0);
  EXPECT_LT(metrics.Ascent(nullptr, 24), metrics.LineHeight(nullptr, 24));
}

// A font asset that names the system font's file as its own.
class OwnFont : public ::testing::Test {
 protected:
  // If no system font is found, the assertion fails here and the test body does not run.
  void SetUp() override {
    ASSERT_TRUE(SdlFontMetrics::FindSystemFont(&path, &face));
    own = Font{"own", path, face};
  }
  std::string path;
  int face = 0;
  Font own;
  SdlFontMetrics metrics;
};

TEST_F(OwnFont, IsUsedForItsTexts) {
  EXPECT_NE(metrics.FontFor(&own, 20), metrics.FontFor(nullptr, 30));
  EXPECT_FLOAT_EQ(Width(metrics, nullptr, "Ringblade", 20), Width(metrics, &own, "Ringblade", 20));
  // Bold is opened as a face of its own.
  EXPECT_NE(metrics.FontFor(&own, 20, kFontBold), metrics.FontFor(&own, 20));
}

TEST_F(OwnFont, AFaceIsOpenedOnceForEachFileSizeAndStyle) {
  // The twin differs from own in name alone, so getting the same pointer shows that opened faces
  // are shared by file and not by font asset.
  Font twin{"twin", path, face};
  TTF_Font* first = metrics.FontFor(&own, 20);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, metrics.FontFor(&own, 20));
  EXPECT_EQ(first, metrics.FontFor(&twin, 20));
  EXPECT_EQ(first, metrics.FontFor(nullptr, 20));  // the system font is that file
  EXPECT_NE(first, metrics.FontFor(&own, 21));
}

// A file that cannot be opened yields a null face, and measuring still works: the results equal
// those of the fixed metrics for the same font and size.
TEST(SdlFontMetrics, AnUnreadableFontFallsBackToFixedWidths) {
  SdlFontMetrics metrics;
  Font broken{"broken", "/nonexistent/font.ttf", 0};
  EXPECT_EQ(nullptr, metrics.FontFor(&broken, 20));
  FixedFontMetrics fixed;
  EXPECT_FLOAT_EQ(fixed.Advance(&broken, U'a', 20, 0), metrics.Advance(&broken, U'a', 20, 0));
  EXPECT_FLOAT_EQ(fixed.LineHeight(&broken, 20), metrics.LineHeight(&broken, 20));
}

}  // namespace
