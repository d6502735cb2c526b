/*
 * Owns one SDL surface in a fixed RGBA byte order and moves pictures between it, files and single
 * pixels. Load goes through CopyOf, whose conversion to that order lets Pixel and SetPixel address
 * the four channel bytes directly. A null surface stands for the empty picture, with size 0 by 0.
 */
#include "sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGBA32;

}  // namespace

SdlImage::SdlImage(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat)) {
  if (surface_) SDL_FillRect(surface_, nullptr, 0);
}

SdlImage::~SdlImage() {
  SDL_FreeSurface(surface_);
}

SdlImage::SdlImage(SdlImage&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

SdlImage& SdlImage::operator=(SdlImage&& other) noexcept {
  // Without this check, moving an image into itself would free the surface and then keep the
  // dangling pointer.
  if (this != &other) {
    SDL_FreeSurface(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
  }
  return *this;
}

SdlImage SdlImage::Load(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Error("cannot read the picture " + path + ": " + IMG_GetError());
    return {};
  }
  SdlImage image = CopyOf(loaded);
  SDL_FreeSurface(loaded);
  return image;
}

// The caller keeps its own surface. A failed conversion returns null, which makes the result an
// empty image.
SdlImage SdlImage::CopyOf(SDL_Surface* surface) {
  if (!surface) return {};
  return SdlImage(SDL_ConvertSurfaceFormat(surface, kFormat, 0));
}

bool SdlImage::SavePng(const std::string& path) const {
  if (!surface_) return false;
  if (IMG_SavePNG(surface_, path.c_str()) == 0) return true;
  Log::Error("cannot write the picture " + path + ": " + IMG_GetError());
  return false;
}

int SdlImage::width() const {
  return surface_ ? surface_->w : 0;
}
int SdlImage::height() const {
  return surface_ ? surface_->h : 0;
}

DrawColor SdlImage::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  // Rows lie pitch bytes apart, which may be more than width * 4 because of padding.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  const Uint8* p = row + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

void SdlImage::SetPixel(int x, int y, DrawColor color) {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
  auto* p = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

void SdlImage::Fill(DrawColor color) {
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) SetPixel(x, y, color);
}

}  // namespace engine
