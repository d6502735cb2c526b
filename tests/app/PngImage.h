#pragma once
// A PNG written by the runner, decoded with SDL_image into RGBA bytes.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

struct Rgba {
  int r, g, b, a;
};

struct PngImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // RGBA, rows from the top

  bool Load(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    pixels.resize(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
      std::copy(row, row + width * 4, pixels.begin() + ptrdiff_t(y) * width * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
  }

  // x from the left, y from the top.
  Rgba At(int x, int y) const {
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  size_t DistinctColours() const {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
      seen.insert(uint32_t(pixels[i]) << 16 | uint32_t(pixels[i + 1]) << 8 | pixels[i + 2]);
    return seen.size();
  }
};
