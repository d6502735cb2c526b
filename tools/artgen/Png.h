#pragma once
// PNG files of 8-bit RGBA pictures. The reader accepts what the writer
// makes (8-bit RGBA, no interlace, any row filter) and checks every chunk's
// CRC, so tests can read the generated files back.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Image.h"

namespace artgen {

std::vector<uint8_t> EncodePng(const Bitmap& bitmap);

struct PngResult {
  std::optional<Bitmap> bitmap;
  std::string error;  // set when bitmap is empty
};
PngResult DecodePng(const std::vector<uint8_t>& bytes);

}  // namespace artgen
