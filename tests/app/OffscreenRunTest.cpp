#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/app/PngImage.h"
#include "tests/app/RunnerProcess.h"

namespace {

// The demo scene drawn by the software renderer at 1280x720 after a second
// of play.
class OffscreenDemo : public ::testing::Test {
 protected:
  static PngImage Render(const std::string& name) {
    auto dir = ScratchDir("offscreen_" + name);
    auto shot = dir / "demo.png";
    ProcessResult r = RunRingblade(
        "--offscreen 1280x720 --frames 60 --seed 3 --scene demo "
        "--screenshot " +
            shot.string() + " --data-dir " + (dir / "data").string(),
        dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    PngImage image;
    EXPECT_TRUE(image.Load(shot)) << r.err;
    return image;
  }

  // Pixels in a box (x, y from the top-left) that pass a test.
  template <class Pred>
  static int CountIn(const PngImage& image, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(image.At(x, y)) ? 1 : 0;
    return n;
  }

  static void ExpectNear(Rgba got, Rgba want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
  }
};

TEST_F(OffscreenDemo, WritesANonBlankPictureWithTheSceneInPlace) {
  PngImage image = Render("first");
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);
  EXPECT_GT(image.DistinctColours(), 50u);
  // The camera's background where nothing is drawn.
  ExpectNear(image.At(640, 300), {0x1E, 0x2A, 0x3A, 255}, 2, "background");
  // The face sprite's centre (world -5.5, 1: yellow skin between the eyes and mouth).
  ExpectNear(image.At(244, 300), {255, 209, 64, 255}, 12, "face sprite");
  // The red ball (world -2.5, 2.2).
  ExpectNear(image.At(460, 202), {230, 51, 51, 255}, 20, "ball sprite");
  // The chain's first segment (world -6, -2.4) starts cyan.
  Rgba chain = image.At(208, 533);
  EXPECT_GT(chain.b, 150) << "polyline";
  EXPECT_GT(chain.b, chain.r) << "polyline";
  // The English title in white and the Chinese one in gold along the top.
  int white =
      CountIn(image, 20, 10, 620, 75, [](Rgba p) { return p.r > 220 && p.g > 220 && p.b > 220; });
  int gold =
      CountIn(image, 700, 10, 1260, 75, [](Rgba p) { return p.r > 220 && p.g > 170 && p.b < 110; });
  EXPECT_GT(white, 300) << "English title";
  EXPECT_GT(gold, 300) << "Chinese title";
}

TEST_F(OffscreenDemo, TheSameRunRendersTheSamePixels) {
  PngImage a = Render("a"), b = Render("b");
  ASSERT_FALSE(a.pixels.empty());
  EXPECT_TRUE(a.pixels == b.pixels);
}

}  // namespace
