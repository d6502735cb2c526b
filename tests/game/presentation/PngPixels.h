/*
 * Turns a PNG on disk into rows of four-byte pixels and answers questions about them. Load walks
 * the chunks, joins and inflates the image data, has Unfilter restore the bytes and spreads them
 * into rgba. DistinctColours and Brightness read that buffer through At, so Load must have
 * returned true before their answers mean anything.
 */
#pragma once
// Reads back the 8-bit RGB or RGBA PNGs the offscreen renderer writes, so
// the screenshot tests can look at their pixels.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

struct PngPixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top

  // Red lands in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF. Both
  // coordinates must lie inside the picture.
  uint32_t At(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  }
  size_t DistinctColours() const {
    std::set<uint32_t> seen;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) seen.insert(At(x, y));
    return seen.size();
  }

  // Red, green and blue summed, from 0 to 765.
  int Brightness(int x, int y) const {
    uint32_t c = At(x, y);
    return int(c >> 24) + int((c >> 16) & 255) + int((c >> 8) & 255);
  }

  bool Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (file.size() < 8 || file[1] != 'P' || file[2] != 'N' || file[3] != 'G') return false;
    std::vector<uint8_t> packed;
    int channels = 0;
    // Twelve bytes are the length, type and checksum around a chunk's data; the checksum is
    // stepped over, not compared.
    for (size_t at = 8; at + 12 <= file.size();) {
      uint32_t length = Be32(&file[at]);
      std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
      const uint8_t* data = &file[at + 8];
      if (at + 12 + length > file.size()) return false;
      if (type == "IHDR") {
        width = int(Be32(data));
        height = int(Be32(data + 4));
        if (data[8] != 8 || data[12] != 0) return false;  // 8 bits, not interlaced
        // Colour type 6 is RGBA and 2 is RGB; 0 marks any other type, which is refused.
        channels = data[9] == 6 ? 4 : data[9] == 2 ? 3 : 0;
        if (!channels) return false;
      } else if (type == "IDAT") {
        // The chunks are pieces of one zlib stream, so they are joined before inflating.
        packed.insert(packed.end(), data, data + length);
      }
      at += 12 + length;
    }
    size_t stride = size_t(width) * size_t(channels);
    // Each row has a filter byte in front: two RGB pixels take 1 + 6 = 7 bytes.
    std::vector<uint8_t> raw((stride + 1) * size_t(height));
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK) return false;
    Unfilter(raw, stride, channels);
    // Filling with 255 leaves alpha opaque when the file has only three channels.
    rgba.assign(size_t(width) * size_t(height) * 4, 255);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < channels; ++c)
          rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c)] =
              raw[size_t(y) * (stride + 1) + 1 + size_t(x) * size_t(channels) + size_t(c)];
    return true;
  }

 private:
  static uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  }

  static int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // Ties go to a, then b. With a = 10, b = 20, c = 15, p is 15 and c wins at distance 0.
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  }

  void Unfilter(std::vector<uint8_t>& raw, size_t stride, int bpp) const {
    // Works in place from the top row down, since a, b and c must be bytes already restored.
    for (int y = 0; y < height; ++y) {
      uint8_t* row = &raw[size_t(y) * (stride + 1)];
      const uint8_t* up = y > 0 ? &raw[size_t(y - 1) * (stride + 1)] + 1 : nullptr;
      uint8_t filter = row[0];
      uint8_t* px = row + 1;
      for (size_t i = 0; i < stride; ++i) {
        int a = i >= size_t(bpp) ? px[i - size_t(bpp)] : 0;
        int b = up ? up[i] : 0;
        int c = up && i >= size_t(bpp) ? up[i - size_t(bpp)] : 0;
        int add = filter == 1   ? a
                  : filter == 2 ? b
                  : filter == 3 ? (a + b) / 2
                  : filter == 4 ? Paeth(a, b, c)
                                : 0;
        // The sum wraps at 256: 250 + 10 gives 4.
        px[i] = uint8_t(px[i] + add);
      }
    }
  }
};
