/*
 * Keeps a picture as an RGBA surface and moves it between memory and files. Load() and CopyOf()
 * both convert to one pixel format, which lets Pixel() and SetPixel() address bytes directly.
 * Saving encodes the PNG into a string through a custom SDL stream first, and only a complete
 * encoding goes on to CheckedFile.
 */
#include "sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/CheckedFile.h"

namespace engine {
namespace {

// RGBA32 means the bytes lie as R, G, B, A in memory on either byte order; the pixel access below
// relies on it.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGBA32;

// An SDL stream that gathers what is written into a string, so that the PNG
// reaches its file through a write whose every step is checked.
struct Gathered {
  std::string bytes;
  size_t at = 0;
};

Gathered& GatheredOf(SDL_RWops* stream) {
  return *static_cast<Gathered*>(stream->hidden.unknown.data1);
}

// Writes at the current position and grows the string only as needed: with 10 bytes held and at =
// 4, writing 8 resizes to 12 and leaves at = 12.
size_t GatherWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  Gathered& g = GatheredOf(stream);
  const size_t n = size * count;
  if (g.bytes.size() < g.at + n) g.bytes.resize(g.at + n);
  std::memcpy(g.bytes.data() + g.at, data, n);
  g.at += n;
  return count;
}

Sint64 GatherSeek(SDL_RWops* stream, Sint64 offset, int whence) {
  Gathered& g = GatheredOf(stream);
  const Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? Sint64(g.at)
                                              : Sint64(g.bytes.size());
  // Moving past the end is allowed; a later write fills the gap with zeros through resize().
  if (base + offset < 0) return SDL_SetError("seek before the start");
  g.at = size_t(base + offset);
  return Sint64(g.at);
}

Sint64 GatherSize(SDL_RWops* stream) {
  return Sint64(GatheredOf(stream).bytes.size());
}

size_t GatherRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}

// Frees only the stream. The gathered bytes belong to EncodePng(), which still needs them after
// the close.
int GatherClose(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

// The PNG bytes of surface; false with SDL_image's reason.
bool EncodePng(SDL_Surface* surface, std::string& png, std::string& error) {
  Gathered gathered;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) {
    error = SDL_GetError();
    return false;
  }
  stream->size = GatherSize;
  stream->seek = GatherSeek;
  stream->read = GatherRead;
  stream->write = GatherWrite;
  stream->close = GatherClose;
  stream->hidden.unknown.data1 = &gathered;
  // The final 1 makes SDL_image close the stream, so it must not be freed again here.
  if (IMG_SavePNG_RW(surface, stream, 1) != 0) {
    error = IMG_GetError();
    return false;
  }
  png = std::move(gathered.bytes);
  return true;
}

}  // namespace

SdlImage::SdlImage(int width, int height)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat)) {
  if (surface_) SDL_FillRect(surface_.get(), nullptr, 0);
}

SdlImage SdlImage::Load(const std::string& path) {
  SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    Log::Error("cannot read the picture " + path + ": " + IMG_GetError());
    return {};
  }
  return CopyOf(loaded.get());
}

// The source stays the caller's; the result owns a new surface, or is empty if the conversion
// fails.
SdlImage SdlImage::CopyOf(SDL_Surface* surface) {
  if (!surface) return {};
  return SdlImage(SurfacePtr(SDL_ConvertSurfaceFormat(surface, kFormat, 0)));
}

bool SdlImage::SavePng(const std::string& path, std::string* error) const {
  // The starting text survives only when there is no surface; otherwise the step that fails
  // replaces it.
  std::string png, problem = "there is no picture";
  if (surface_ && EncodePng(surface_.get(), png, problem) &&
      CheckedFile::WriteWhole(path, png, &problem))
    return true;
  if (error)
    *error = problem;
  else
    Log::Error("cannot write the picture " + path + ": " + problem);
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
  // Rows are pitch bytes apart, which may be more than width * 4, so y must be multiplied by
  // pitch.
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

// Replaces each pixel, alpha included, without blending; an empty image has size 0, so the loops
// do not run.
void SdlImage::Fill(DrawColor color) {
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) SetPixel(x, y, color);
}

}  // namespace engine
