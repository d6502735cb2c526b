// PNG pictures in and out through SDL_image.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "sdl/SdlImage.h"

using namespace engine;

namespace {

// The prefix keeps these files apart from those of other tests in the shared temporary folder.
std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "/image_" + name;
}

TEST(SdlImage, PixelsSurviveAPngRoundTrip) {
  SdlImage picture(5, 3);
  picture.Fill({10, 20, 30, 255});
  // The last pixel of a 5 by 3 picture, half transparent: swapped axes, a cut edge or lost alpha
  // would show here.
  picture.SetPixel(4, 2, {200, 100, 50, 128});
  std::string path = TempPath("round_trip.png");
  ASSERT_TRUE(picture.SavePng(path));
  SdlImage loaded = SdlImage::Load(path);
  ASSERT_TRUE(loaded.valid());
  EXPECT_EQ(5, loaded.width());
  EXPECT_EQ(3, loaded.height());
  EXPECT_EQ((DrawColor{10, 20, 30, 255}), loaded.Pixel(0, 0));
  EXPECT_EQ((DrawColor{200, 100, 50, 128}), loaded.Pixel(4, 2));
}

TEST(SdlImage, OutsideThePictureReadsTransparentAndWritesNothing) {
  SdlImage picture(2, 2);
  picture.Fill({1, 2, 3, 4});
  picture.SetPixel(-1, 0, {9, 9, 9, 9});
  // Column 2 is the first one past the right edge of a picture two pixels wide.
  picture.SetPixel(2, 1, {9, 9, 9, 9});
  EXPECT_EQ((DrawColor{0, 0, 0, 0}), picture.Pixel(2, 0));
  EXPECT_EQ((DrawColor{0, 0, 0, 0}), picture.Pixel(0, -1));
  EXPECT_EQ((DrawColor{1, 2, 3, 4}), picture.Pixel(1, 1));
}

TEST(SdlImage, MissingAndCorruptFilesGiveAnEmptyPicture) {
  std::string corrupt = TempPath("corrupt.png");
  // Begins with the genuine PNG signature, so the file passes for a PNG and fails only on its
  // contents.
  std::ofstream(corrupt, std::ios::binary) << "\x89PNG\r\n\x1a\n this is not a picture";
  for (const std::string& path : {TempPath("missing.png"), corrupt}) {
    SdlImage picture = SdlImage::Load(path);
    EXPECT_FALSE(picture.valid()) << path;
    EXPECT_EQ(0, picture.width());
    // An empty picture cannot be saved either; the call returns false.
    EXPECT_FALSE(picture.SavePng(TempPath("never.png")));
  }
}

TEST(SdlImage, MovingHandsThePictureOver) {
  SdlImage a(3, 3);
  a.Fill({7, 7, 7, 7});
  SdlImage b = std::move(a);
  // The source is left empty, so the pixels have a single owner after the move.
  EXPECT_FALSE(a.valid());
  EXPECT_EQ((DrawColor{7, 7, 7, 7}), b.Pixel(2, 2));
}

}  // namespace
