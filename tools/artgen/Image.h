#pragma once
// A picture being painted: premultiplied float RGBA, converted to 8-bit
// straight RGBA when it is saved.
#include <cstdint>
#include <vector>

#include "Color.h"

namespace artgen {

struct Pixel {
  float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

// 8-bit straight RGBA rows, top row first: what a PNG stores.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  uint8_t* At(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
  bool operator==(const Bitmap&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Pixel& At(int x, int y) { return pixels_[size_t(y) * width_ + x]; }
  const Pixel& At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

  // Source-over blend of a straight colour with the given coverage.
  void Blend(int x, int y, const Color& c, float coverage);
  // Averages factor x factor blocks: the supersampled picture at its final size.
  Image Downsampled(int factor) const;
  // The part from (x, y), width by height.
  Image Cropped(int x, int y, int width, int height) const;
  // Copies another picture in at (x, y), replacing what is there.
  void Place(const Image& source, int x, int y);
  Bitmap ToBitmap() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace artgen
