/*
 * Turns an RGBA bitmap into the bytes of a PNG and back. Encoding filters the rows, deflates them
 * with zlib and wraps the result in chunks after the signature. Decoding walks the chunks, gathers
 * the compressed data, inflates it in one go and then undoes the row filters. Nothing is kept
 * between calls, and the decoder reports bad input through an error text.
 */
#include "Png.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace artgen {
namespace {

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores integers with the most significant byte first, so 13 comes out as 0, 0, 0, 13.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

uint32_t GetU32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutU32(out, uint32_t(data.size()));
  // The CRC covers the type and the data but not the length, so the start is taken after the
  // length is written.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + start, uInt(out.size() - start));
  PutU32(out, uint32_t(crc));
}

// Rows with the "Sub" filter: flat art compresses well with it.
std::vector<uint8_t> FilteredRows(const Bitmap& bitmap) {
  size_t stride = size_t(bitmap.width) * 4;
  std::vector<uint8_t> rows;
  rows.reserve((stride + 1) * bitmap.height);
  for (int y = 0; y < bitmap.height; ++y) {
    const uint8_t* row = bitmap.rgba.data() + stride * y;
    rows.push_back(1);
    // Each byte becomes its difference from the same channel one pixel to the left, modulo 256: 10
    // after 250 is stored as 16, and when read back 250 + 16 wraps to 10.
    for (size_t i = 0; i < stride; ++i) rows.push_back(uint8_t(row[i] - (i >= 4 ? row[i - 4] : 0)));
  }
  return rows;
}

// Picks whichever of left, up and upper-left is nearest to a + b - c, with ties going to a, then
// b. For a = 10, b = 20, c = 12, p is 18, the distances are 8, 2 and 6, and b wins.
uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return uint8_t(a);
  return uint8_t(pb <= pc ? b : c);
}

// Needs raw to hold stride + 1 bytes for each row and rgba to be sized already. Rows go top down
// and left to right, because each byte is predicted from neighbours that are already restored.
bool Unfilter(const std::vector<uint8_t>& raw, Bitmap& bitmap) {
  size_t stride = size_t(bitmap.width) * 4;
  const uint8_t* in = raw.data();
  for (int y = 0; y < bitmap.height; ++y, in += stride + 1) {
    uint8_t filter = in[0];
    uint8_t* row = bitmap.rgba.data() + stride * y;
    const uint8_t* up = y > 0 ? row - stride : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      int a = i >= 4 ? row[i - 4] : 0;
      int b = up ? up[i] : 0;
      int c = (up && i >= 4) ? up[i - 4] : 0;
      int value = in[1 + i];
      switch (filter) {
        case 0:
          break;
        case 1:
          value += a;
          break;
        case 2:
          value += b;
          break;
        case 3:
          value += (a + b) / 2;
          break;
        case 4:
          value += Paeth(a, b, c);
          break;
        default:
          return false;
      }
      row[i] = uint8_t(value);
    }
  }
  return true;
}

PngResult Fail(std::string message) {
  return {std::nullopt, std::move(message)};
}

}  // namespace

std::vector<uint8_t> EncodePng(const Bitmap& bitmap) {
  std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
  std::vector<uint8_t> header;
  PutU32(header, uint32_t(bitmap.width));
  PutU32(header, uint32_t(bitmap.height));
  header.insert(header.end(),
                {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  PutChunk(out, "IHDR", header);

  std::vector<uint8_t> rows = FilteredRows(bitmap);
  // This is the worst case; compress2 replaces packedSize with the length really written, and the
  // buffer is cut to that.
  uLongf packedSize = compressBound(uLong(rows.size()));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), 6);
  packed.resize(packedSize);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

PngResult DecodePng(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kSignature.size() ||
      !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
    return Fail("not a PNG signature");
  Bitmap bitmap;
  std::vector<uint8_t> packed;
  bool ended = false;
  size_t pos = kSignature.size();
  while (!ended) {
    // An empty chunk still takes 12 bytes: length, type and CRC. The length check below keeps pos
    // within the buffer, so this subtraction cannot wrap.
    if (bytes.size() - pos < 12) return Fail("truncated chunk");
    uint32_t length = GetU32(&bytes[pos]);
    if (length > bytes.size() - pos - 12) return Fail("chunk runs past the end");
    const uint8_t* type = &bytes[pos + 4];
    const uint8_t* data = type + 4;
    uint32_t stored = GetU32(data + length);
    if (crc32(0, type, length + 4) != stored)
      return Fail("bad CRC in chunk " + std::string(type, type + 4));
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length != 13) return Fail("bad IHDR length");
      // Values from 2^31 up turn negative here and are refused by the size check.
      bitmap.width = int(GetU32(data));
      bitmap.height = int(GetU32(data + 4));
      if (data[8] != 8 || data[9] != 6 || data[12] != 0)
        return Fail("only 8-bit RGBA without interlace is read");
      if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > 16384 || bitmap.height > 16384)
        return Fail("bad size");
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // The compressed stream may be split over several chunks, so the pieces are joined in file
      // order before inflating.
      packed.insert(packed.end(), data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    pos += 12 + length;
  }
  if (bitmap.width == 0) return Fail("no IHDR");
  size_t stride = size_t(bitmap.width) * 4;
  std::vector<uint8_t> raw((stride + 1) * bitmap.height);
  uLongf rawSize = uLongf(raw.size());
  // A stream that inflates to too much fails in zlib; one that gives too little is caught by
  // comparing sizes.
  if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return Fail("bad image data stream");
  bitmap.rgba.resize(stride * bitmap.height);
  if (!Unfilter(raw, bitmap)) return Fail("unknown row filter");
  return {std::move(bitmap), ""};
}

}  // namespace artgen
