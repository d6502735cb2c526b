// Text measurement, rich-text markup and the laid-out runs.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class TextFixture : public UiFixture {
 protected:
  // Anchors and pivot are centred, so the label's rectangle lies evenly around the canvas centre
  // whatever its size.
  Text* MakeText(const std::string& content, int size, Vec2 rectSize = {400, 100}) {
    if (!canvas) canvas = MakeCanvas();
    SceneObject* o = MakeRect("Label", canvas->gameObject(),
                              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, rectSize});
    auto* text = o->AddComponent<Text>();
    text->text = content;
    text->fontSize = size;
    return text;
  }
  Canvas* canvas = nullptr;
};

struct WidthCase {
  const char* name;
  const char* content;
};

class TextWidthTest : public TextFixture, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(TextWidthTest, IsPositiveAndGrowsWithTheFontSize) {
  Text* text = MakeText(GetParam().content, 20);
  float small = text->preferredWidth();
  text->fontSize = 40;
  float large = text->preferredWidth();
  EXPECT_GT(small, 0);
  EXPECT_GT(large, small);
  // MeasureWidth uses the label's current font size, by now 40, so it has to agree with the second
  // measurement and not the first.
  EXPECT_FLOAT_EQ(text->MeasureWidth(GetParam().content), large) << "one line: the plain sum";
}

INSTANTIATE_TEST_SUITE_P(Scripts, TextWidthTest,
                         ::testing::Values(WidthCase{"Ascii", "Ringblade"},
                                           WidthCase{"Chinese", "名称最多12个字符哦"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The width is a share of the font size: at 20 a Chinese glyph advances 20 and a Latin letter 10.
// The line height must exceed the font size so that stacked lines keep a gap.
TEST(FixedFontMetricsTest, WideGlyphsTakeAFullEmAndLatinHalf) {
  FixedFontMetrics m;
  EXPECT_FLOAT_EQ(m.Advance(nullptr, U'刀', 20, 0), 20);
  EXPECT_FLOAT_EQ(m.Advance(nullptr, 'a', 20, 0), 10);
  EXPECT_FLOAT_EQ(m.Advance(nullptr, '\t', 20, 0), 0) << "control characters take no space";
  EXPECT_FLOAT_EQ(m.Advance(nullptr, 'a', 0, 0), 0);
  EXPECT_GT(m.LineHeight(nullptr, 20), 20);
}

// Every glyph 7 wide, lines 10 high: shows that the world's service is used.
class SevenWide final : public IFontMetrics {
 public:
  float Advance(const Font*, uint32_t, int, int) override { return 7; }
  float LineHeight(const Font*, int) override { return 10; }
};

TEST_F(TextFixture, WidthComesFromTheWorldsFontMetrics) {
  SevenWide metrics;
  world.SetService<IFontMetrics>(&metrics);
  Text* text = MakeText("abc\n刀", 20);
  // The widest line counts, not the sum: "abc" is 3 x 7 = 21, while the second line is only 7. The
  // height is two lines of 10.
  EXPECT_FLOAT_EQ(text->preferredWidth(), 21);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 20);
  EXPECT_FLOAT_EQ(text->MeasureWidth("abcd"), 28);
  // The metrics object lives on this test's stack and the world holds only a pointer to it, so it
  // must be taken out before the test returns.
  world.SetService<IFontMetrics>(nullptr);
}

TEST_F(TextFixture, PreferredWidthSkipsTagsAndTakesTheWidestLine) {
  Text* text = MakeText("<color=#FF0000>ab</color>\r\nabcd", 20);
  // At size 20 a letter is 10 wide. The tags add nothing and the carriage return with its newline
  // makes one break, so the wider line is "abcd": 4 x 10 = 40.
  EXPECT_FLOAT_EQ(text->preferredWidth(), 40);
  text->text = "<size=40>ab</size>";
  // Two letters at size 40 are 20 wide each, so the tag's size replaces the component's 20 here.
  EXPECT_FLOAT_EQ(text->preferredWidth(), 40) << "a size tag measures at its size";
  text->supportRichText = false;
  // The opening tag has 9 characters, the letters 2 and the closing tag 7: 18 glyphs of 10.
  EXPECT_FLOAT_EQ(text->preferredWidth(), 10 * 18) << "without rich text tags are characters";
}

// A text keeps its laid-out lines between changes and rewrites a plain line
// in place: through every kind of change its lines stay what parsing its
// content gives.
TEST_F(TextFixture, LinesFollowEveryChangeOfContentAndStyle) {
  // The order matters, because one label goes through all steps and each starts from what the
  // previous one left. They pass between plain, empty, tagged and two-line content in both
  // directions, and change size, style and rich text along the way.
  struct Step {
    const char* content;
    int size, style;
    bool rich;
  } steps[] = {{"2:30", 20, 0, true},
               {"2:29", 20, 0, true},
               {"", 20, 0, true},
               {"0", 20, 0, true},
               {"<b>1</b>", 20, 0, true},
               {"1", 20, 0, true},
               {"<size=30>2</size>", 20, 0, true},
               {"3", 20, 0, true},
               {"<color=#FF0000>4</color>", 20, 0, true},
               {"4", 20, 0, true},
               {"5", 24, 0, true},
               {"6", 24, 1, true},
               {"<b>7</b>", 24, 1, false},
               {"a\nb", 24, 1, true},
               {"ab", 24, 1, true},
               {"", 20, 0, true}};
  Text* text = MakeText("", 20);
  for (const Step& step : steps) {
    text->text = step.content;
    text->fontSize = step.size;
    text->fontStyle = step.style;
    text->supportRichText = step.rich;
    // A fresh parse with the same four inputs is the yardstick; anything the label kept from an
    // earlier step would differ from it.
    const std::vector<TextLine> want =
        RichText::Parse(step.content, step.size, step.style, step.rich);
    const std::vector<TextLine>& got = text->lines();
    // Stops the test on a mismatch, since the loops below index both lists by the expected counts.
    ASSERT_EQ(got.size(), want.size()) << step.content;
    for (size_t l = 0; l < want.size(); ++l) {
      ASSERT_EQ(got[l].runs.size(), want[l].runs.size()) << step.content;
      for (size_t r = 0; r < want[l].runs.size(); ++r) {
        const TextRun &a = got[l].runs[r], &b = want[l].runs[r];
        EXPECT_EQ(a.text, b.text) << step.content;
        EXPECT_EQ(a.hasColor, b.hasColor) << step.content;
        EXPECT_EQ(a.size, b.size) << step.content;
        EXPECT_EQ(a.style, b.style) << step.content;
      }
    }
  }
}

TEST(RichTextTest, ColourAndSizeTagsSplitRunsAcrossLines) {
  auto lines = RichText::Parse(
      "点击<color=#EA6767>发布</color>\r\n<size=15>立即<color=#FFE540CC>金币</color></size>!", 14,
      0, true);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].runs.size(), 2u);
  EXPECT_EQ(lines[0].runs[0].text, "点击");
  EXPECT_FALSE(lines[0].runs[0].hasColor);
  EXPECT_EQ(lines[0].runs[1].text, "发布");
  EXPECT_TRUE(lines[0].runs[1].hasColor);
  // A six-digit colour is opaque: the alpha byte is filled with FF. The eight-digit one further
  // down keeps its own CC.
  EXPECT_EQ(lines[0].runs[1].color.ToRgba8(), 0xEA6767FFu);

  ASSERT_EQ(lines[1].runs.size(), 3u);
  EXPECT_EQ(lines[1].runs[0].text, "立即");
  EXPECT_EQ(lines[1].runs[0].size, 15);
  EXPECT_EQ(lines[1].runs[1].text, "金币");
  // The colour tag is nested in the size tag, so this run carries both: its own colour and the
  // outer size of 15.
  EXPECT_EQ(lines[1].runs[1].size, 15);
  EXPECT_EQ(lines[1].runs[1].color.ToRgba8(), 0xFFE540CCu);
  EXPECT_EQ(lines[1].runs[2].text, "!");
  EXPECT_EQ(lines[1].runs[2].size, 14) << "the size ends with its tag";
}

struct LiteralCase {
  const char* name;
  const char* content;
  const char* shown;
};

class RichTextLiteralTest : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(RichTextLiteralTest, UnknownOrBrokenTagsAreShownAsText) {
  auto lines = RichText::Parse(GetParam().content, 14, 0, true);
  ASSERT_EQ(lines.size(), 1u);
  std::string shown;
  // Joins the runs before comparing, so the check is on what the reader sees and not on how the
  // parser cuts literal text.
  for (const TextRun& r : lines[0].runs) shown += r.text;
  EXPECT_EQ(shown, GetParam().shown);
}

// A tag that is unknown, has a bad value or closes nothing stays visible in full. A literal "<"
// does not spoil a valid tag later on the line, which still disappears. A carriage return without
// a newline is dropped and starts no new line.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextLiteralTest,
    ::testing::Values(LiteralCase{"UnknownTag", "<blink>hi", "<blink>hi"},
                      LiteralCase{"BadColour", "<color=#12>x</color>", "<color=#12>x</color>"},
                      LiteralCase{"BadSize", "<size=big>x", "<size=big>x"},
                      LiteralCase{"UnopenedClose", "a</size>b", "a</size>b"},
                      LiteralCase{"UnclosedBracket", "a<b", "a<b"},
                      LiteralCase{"LessThan", "1 < 2 <color=#FFFFFF>ok</color>", "1 < 2 ok"},
                      LiteralCase{"LoneCarriageReturn", "a\rb", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextTest, EmptyContentIsOneEmptyLine) {
  auto lines = RichText::Parse("", 14, 0, true);
  // There is still one line, but it holds no run, so code that takes the first run must check for
  // one.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].runs.empty());
}

TEST_F(TextFixture, RunsAreLaidOutByAlignmentInScreenPixels) {
  world.device().SetScreen(1280, 720);
  // Set before the label is made, as the label would otherwise create a default canvas.
  canvas = MakeCanvas({640, 360}, 0);  // two pixels per unit
  Text* text = MakeText("ab<color=#00FF00>cd</color>", 20, {200, 60});
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color(1, 1, 1, 0.5f);
  UiDrawList items;
  ui->BuildDrawList(items);
  ASSERT_EQ(items.size(), 2u);
  // The line is 40 units wide, centred on the screen centre: it starts 20
  // units (40 pixels) left of it.
  EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(items[0].text, "ab");
  EXPECT_NEAR(items[0].baseline.x, 640 - 40, 1e-3);
  // Draw items are in pixels, fonts included: size 20 x 2 = 40.
  EXPECT_EQ(items[0].fontSize, 40);
  EXPECT_EQ(items[0].color, Color(1, 1, 1, 0.5f));
  EXPECT_EQ(items[1].text, "cd");
  // "ab" is 2 x 10 units, or 40 pixels, so the second run starts where it ends: 600 + 40 = 640.
  EXPECT_NEAR(items[1].baseline.x, 640, 1e-3);
  EXPECT_EQ(items[1].color, Color(0, 1, 0, 0.5f)) << "the element's alpha fades tagged runs too";
  // Vertically centred: the line box (24 units high) is centred on the screen centre.
  EXPECT_NEAR(items[0].corners[0].y, 360 - 24, 1e-3);
  EXPECT_NEAR(items[0].corners[2].y, 360 + 24, 1e-3);
  EXPECT_LT(items[0].baseline.y, items[0].corners[2].y);
  EXPECT_GT(items[0].baseline.y, items[0].corners[0].y);
}

TEST_F(TextFixture, LinesStackDownwardFromTheTopLeft) {
  Text* text = MakeText("a\nbb", 10, {100, 100});
  text->lineSpacing = 2;
  UiDrawList items;
  ui->BuildDrawList(items);
  ASSERT_EQ(items.size(), 2u);
  // Screen y grows upward, so the first line has the larger baseline and the difference comes out
  // positive.
  float lineStep = items[0].baseline.y - items[1].baseline.y;
  EXPECT_NEAR(lineStep, 2 * 12, 1e-3);  // line height 12 at size 10, doubled
  EXPECT_NEAR(items[0].baseline.x, items[1].baseline.x, 1e-3);
  EXPECT_NEAR(items[0].corners[2].y, items[0].corners[3].y, 1e-3);
}

// A text that shrinks to fit is drawn smaller only when it would overflow,
// and then fills its rectangle's width (or height) exactly.
TEST_F(TextFixture, ShrinkToFitScalesOnlyOverflowingTexts) {
  world.device().SetScreen(1280, 720);
  // At one pixel per unit the drawn sizes below can be read directly as font sizes.
  canvas = MakeCanvas({1280, 720}, 0);
  struct Case {
    const char* content;
    Vec2 rect;
    int drawnSize;
    float drawnWidth;
  };
  // Latin glyphs of the fixed metrics are half an em wide; lines 1.2 em high.
  const Case cases[] = {
      {"abcd", {200, 60}, 20, 40},        // fits: unchanged
      {"abcdefghij", {50, 60}, 10, 50},   // twice too wide: half the size
      {"ab\ncd\nef", {200, 36}, 10, 10},  // three lines in 36 units: half the size
  };
  for (const Case& c : cases) {
    Text* text = MakeText(c.content, 20, c.rect);
    text->shrinkToFit = true;
    text->alignment = TextAnchor::MiddleCenter;
    UiDrawList items;
    ui->BuildDrawList(items);
    ASSERT_FALSE(items.empty()) << c.content;
    EXPECT_EQ(items[0].fontSize, c.drawnSize) << c.content;
    EXPECT_NEAR(items[0].corners[1].x - items[0].corners[0].x, c.drawnWidth, 1e-3) << c.content;
    // Every line has to stay inside the rectangle, which is centred on the screen centre (640,
    // 360). The small margin only absorbs rounding.
    for (const UiDrawItem& item : items) {
      EXPECT_GE(item.corners[0].x, 640 - c.rect.x / 2 - 1e-3) << c.content;
      EXPECT_LE(item.corners[2].x, 640 + c.rect.x / 2 + 1e-3) << c.content;
      EXPECT_GE(item.corners[0].y, 360 - c.rect.y / 2 - 1e-3) << c.content;
      EXPECT_LE(item.corners[2].y, 360 + c.rect.y / 2 + 1e-3) << c.content;
    }
    // Labels pile up on the shared canvas. Hiding this one keeps it out of the next case's list,
    // where the first item must belong to the new label.
    text->gameObject()->SetActive(false);
  }
}

}  // namespace
