#pragma once
#include <string>
#include <utility>

#include "engine/render/DrawList.h"
#include "sdl/SdlHandles.h"

namespace engine {

// A picture in memory, 8-bit RGBA, read from and written to PNG files
// through SDL_image. Empty (valid() false) when a file could not be read.
class SdlImage {
 public:
  SdlImage() = default;
  SdlImage(int width, int height);  // transparent black

  // Null-safe: an unreadable file gives an empty image and a log line.
  static SdlImage Load(const std::string& path);
  // A copy of any surface, converted to RGBA.
  static SdlImage CopyOf(SDL_Surface* surface);
  // False when the file did not reach the disk whole, with the reason in
  // error when one is asked for (else in the log).
  bool SavePng(const std::string& path, std::string* error = nullptr) const;

  bool valid() const { return surface_ != nullptr; }
  int width() const;
  int height() const;
  // Outside the picture: transparent black, and writes are ignored.
  DrawColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, DrawColor color);
  void Fill(DrawColor color);
  SDL_Surface* surface() const { return surface_.get(); }

 private:
  explicit SdlImage(SurfacePtr surface) : surface_(std::move(surface)) {}
  SurfacePtr surface_;
};

}  // namespace engine
