/*
 * Keeps pixels premultiplied through blending, averaging and copying, and divides alpha out only
 * in ToBitmap. At checks no bounds, so callers of everything but Place must keep coordinates
 * inside the picture.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

namespace artgen {

void Image::Blend(int x, int y, const Color& c, float coverage) {
  // White at alpha 0.5 and coverage 0.5 gives a = 0.25, so 0.75 of the old pixel stays.
  float a = std::clamp(c.a * coverage, 0.f, 1.f);
  if (a <= 0) return;
  Pixel& p = At(x, y);
  float keep = 1.f - a;
  p.r = c.r * a + p.r * keep;
  p.g = c.g * a + p.g * keep;
  p.b = c.b * a + p.b * keep;
  p.a = a + p.a * keep;
}

// Averaging premultiplied values keeps transparent pixels from tinting an edge. A remainder is
// dropped: 101 pixels at factor 4 give 25.
Image Image::Downsampled(int factor) const {
  Image out(width_ / factor, height_ / factor);
  float weight = 1.f / float(factor * factor);
  for (int y = 0; y < out.height_; ++y) {
    for (int x = 0; x < out.width_; ++x) {
      Pixel sum;
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const Pixel& p = At(x * factor + dx, y * factor + dy);
          sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
        }
      }
      out.At(x, y) = {sum.r * weight, sum.g * weight, sum.b * weight, sum.a * weight};
    }
  }
  return out;
}

Image Image::Cropped(int x, int y, int width, int height) const {
  Image out(width, height);
  for (int cy = 0; cy < height; ++cy)
    for (int cx = 0; cx < width; ++cx) out.At(cx, cy) = At(x + cx, y + cy);
  return out;
}

void Image::Place(const Image& source, int x, int y) {
  for (int sy = 0; sy < source.height_; ++sy) {
    for (int sx = 0; sx < source.width_; ++sx) {
      int tx = x + sx, ty = y + sy;
      // Clipped per pixel, so x and y may be negative.
      if (tx >= 0 && ty >= 0 && tx < width_ && ty < height_) At(tx, ty) = source.At(sx, sy);
    }
  }
}

Bitmap Image::ToBitmap() const {
  Bitmap out{width_, height_, std::vector<uint8_t>(size_t(width_) * height_ * 4)};
  auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Pixel& p = pixels_[i];
    uint8_t* o = &out.rgba[i * 4];
    uint8_t alpha = byte(p.a);
    // Testing the rounded alpha also drops pixels fainter than half a step and keeps zero out of
    // the division below.
    if (alpha == 0) {
      o[0] = o[1] = o[2] = o[3] = 0;
      continue;
    }
    float inv = 1.f / p.a;
    o[0] = byte(p.r * inv), o[1] = byte(p.g * inv), o[2] = byte(p.b * inv), o[3] = alpha;
  }
  return out;
}

}  // namespace artgen
