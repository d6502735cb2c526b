#include "sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "sdl/SdlImage.h"

namespace engine {
namespace {

// The draw list's vertices go to SDL as they are.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
// SdlColors and the geometry calls reinterpret this memory, so a changed field order must stop the
// build rather than scramble colours or coordinates.
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));
static_assert(sizeof(DrawColor) == sizeof(SDL_Color));

// Pictures up to this many texels keep their texels on the CPU side too.
constexpr int kKeptTexels = 64 * 64;

// Text runs unused for this many frames give their textures back.
constexpr int64_t kTextRunFrames = 120;

// SDL_GetError holds the latest message, so call this right after the failing call, before another
// SDL call can replace it.
std::string SdlFailure(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

// Stops at the first texel that is not fully opaque. A picture without texels counts as opaque, so
// Load asks only about valid ones.
bool IsOpaque(const SdlImage& picture) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.Pixel(x, y).a != 255) return false;
  return true;
}

const SDL_Color* SdlColors(const DrawVertex* v) {
  return reinterpret_cast<const SDL_Color*>(&v->color);
}

// The name of the GL renderer a renderer draws through; "" for one that
// is not GL.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return "";
  constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// A GL that rasterizes on the CPU (Mesa's llvmpipe and softpipe).
bool DrawsOnTheCpu(const std::string& glRenderer) {
  for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer"})
    if (glRenderer.find(name) != std::string::npos) return true;
  return false;
}

// A desktop Linux with no GPU device for programs to open (a virtual
// display, a machine without a GPU driver) has only Mesa's CPU rasterizer
// for GL.
bool NoGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  std::error_code ignored;
  for (const char* path : {"/dev/dri", "/dev/nvidiactl", "/dev/dxg"})
    if (std::filesystem::exists(path, ignored)) return false;
  return true;
#else
  return false;
#endif
}

// SDL's own renderer on the window's surface, with nothing of GL under it.
RendererPtr WindowSoftwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

// A GL drawing on the CPU holds about 60 MB of compiler and driver (the
// LLVM it builds its shaders with; most of it is resident once loaded) and
// is no faster at our pictures than SDL's renderer, whose copies this
// renderer makes the most of; so such a window draws with SDL's renderer.
// A render driver the user names (SDL_RENDER_DRIVER) is kept.
RendererPtr WindowRenderer(SDL_Window* window) {
  const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!named && NoGpuDevice()) {
    Log::Write("window: no GPU device; drawing with SDL's software renderer");
    return WindowSoftwareRenderer(window);
  }
  RendererPtr renderer(
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  const std::string gl = renderer && !named ? GlRendererName(renderer.get()) : "";
  if (!DrawsOnTheCpu(gl)) return renderer;
  renderer.reset();
  Log::Write("window: " + gl + " draws on the CPU; drawing with SDL's software renderer");
  return WindowSoftwareRenderer(window);
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, std::string* error) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  RendererPtr renderer = WindowRenderer(window);
  if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC));
  if (!renderer) {
    if (error) *error = SdlFailure("cannot create the window's renderer");
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(renderer), nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "the offscreen picture needs a positive size";
    return nullptr;
  }
  // SDL has fast blitters into this layout; into RGBA it takes a slow
  // generic one, pixel by pixel.
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    if (error) *error = SdlFailure("cannot create the offscreen picture");
    return nullptr;
  }
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) {
    if (error) *error = SdlFailure("cannot create the software renderer");
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(renderer), std::move(surface)));
}

SdlRenderer::SdlRenderer(RendererPtr renderer, SurfacePtr surface)
    : surface_(std::move(surface)), renderer_(std::move(renderer)) {
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = surface_ || (SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                           (info.flags & SDL_RENDERER_SOFTWARE) != 0);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::BeginFrame(const Color& clear) {
  lastClear_ = clear;
  DrawColor c = DrawColor::From(clear);
  SDL_RenderSetScale(renderer_.get(), 1, 1);
  SDL_SetRenderDrawColor(renderer_.get(), c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_.get());
}

void SdlRenderer::Draw(const DrawList& list) {
  lastList_ = &list;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  // A window drawn at a higher pixel density than the list was laid out for.
  if (list.width() > 0 && list.height() > 0)
    SDL_RenderSetScale(renderer_.get(), float(width) / float(list.width()),
                       float(height) / float(list.height()));
  if (software_) clipper_.Begin(list);
  const std::vector<DrawCommand>& commands = list.commands();
  for (size_t i = 0; i < commands.size();) {
    if (commands[i].text >= 0) {
      DrawTextRun(list.texts()[size_t(commands[i].text)]);
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < commands.size() && commands[end].text < 0 &&
           commands[end].texture == commands[i].texture)
      ++end;
    DrawMeshes(list, i, end);
    i = end;
  }
}

// One draw call for neighbouring commands with the same texture.
void SdlRenderer::DrawMeshes(const DrawList& list, size_t first, size_t end) {
  const std::vector<DrawCommand>& commands = list.commands();
  const int* indices = list.indices().data() + commands[first].firstIndex;
  size_t count = commands[first].indexCount;
  if (end - first > 1) {
    batch_.clear();
    for (size_t i = first; i < end; ++i) {
      const int* from = list.indices().data() + commands[i].firstIndex;
      batch_.insert(batch_.end(), from, from + commands[i].indexCount);
    }
    indices = batch_.data();
    count = batch_.size();
  }
  if (count == 0) return;
  const LoadedTexture& loaded = Load(commands[first].texture);
  if (software_) return DrawCut(loaded, indices, count);
  const DrawVertex* v = list.vertices().data();
  constexpr int stride = sizeof(DrawVertex);
  SDL_RenderGeometryRaw(renderer_.get(), loaded.texture.get(), &v->position.x, stride, SdlColors(v),
                        stride, &v->uv.x, stride, int(list.vertices().size()), indices, int(count),
                        sizeof(int));
}

void SdlRenderer::DrawCut(const LoadedTexture& loaded, const int* indices, size_t count) {
  SDL_Texture* texture = loaded.texture.get();
  int width = 0, height = 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  clipper_.Cut(indices, count, width, height);
  const DrawVertex* v = clipper_.vertices().data();
  constexpr int stride = sizeof(DrawVertex);
  for (const ClippedPiece& piece : clipper_.pieces()) {
    if (piece.copy >= 0) {
      DrawCopy(loaded, clipper_.copies()[size_t(piece.copy)]);
      continue;
    }
    SDL_RenderGeometryRaw(renderer_.get(), texture, &v->position.x, stride, SdlColors(v), stride,
                          &v->uv.x, stride, int(clipper_.vertices().size()),
                          clipper_.indices().data() + piece.firstIndex, int(piece.indexCount),
                          sizeof(int));
  }
}

// What covers its pixels wholly is written without blending, which the
// software renderer does several times faster.
void SdlRenderer::Fill(const SDL_Rect& to, DrawColor color) {
  const bool covers = color.a == 255;
  SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
  if (covers) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_.get(), &to);
  if (covers) SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawCopy(const LoadedTexture& loaded, const RectCopy& copy) {
  const DrawColor& c = copy.color;
  SDL_Rect to{copy.x, copy.y, copy.width, copy.height};
  SDL_Texture* texture = loaded.texture.get();
  if (!texture) return Fill(to, c);
  // One opaque texel stretched over the copy (a magnified picture's inside,
  // a backdrop) is its tinted colour, as the stretch would tint it; filling
  // it costs a fraction of stretching it.
  if (copy.srcWidth == 1 && copy.srcHeight == 1 && c.a == 255 && !loaded.texels.empty()) {
    const DrawColor t = loaded.texels[size_t(copy.srcY * loaded.width + copy.srcX)];
    auto tint = [](uint8_t texel, uint8_t by) { return uint8_t(texel * by / 255); };
    if (t.a == 255) return Fill(to, {tint(t.r, c.r), tint(t.g, c.g), tint(t.b, c.b), 255});
  }
  const bool covers = c.a == 255 && loaded.opaque;
  SDL_Rect from{copy.srcX, copy.srcY, copy.srcWidth, copy.srcHeight};
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  if (covers) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_.get(), texture, &from, &to);
  // The same texture may be drawn as triangles next, tinted by its vertices.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  if (covers) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

const SdlRenderer::TextRun* SdlRenderer::TextRunFor(const DrawText& text) {
  if (auto it = texts_.find(TextKeyView{text.font, text.size, text.style, text.text});
      it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // A run that cannot be set (no font, too wide for a texture) is kept
  // empty, so it is not tried again every frame.
  TextRun run;
  run.lastUsed = frame_;
  if (TTF_Font* font = fonts_.FontFor(text.font, text.size, text.style)) {
    // Set in white once; each draw tints it with the run's colour.
    SDL_Color white{255, 255, 255, 255};
    if (SurfacePtr glyphs{TTF_RenderUTF8_Blended(font, text.text.c_str(), white)}) {
      run.glyphs.texture.reset(SDL_CreateTextureFromSurface(renderer_.get(), glyphs.get()));
      run.width = glyphs->w;
      run.height = glyphs->h;
      run.ascent = TTF_FontAscent(font);
    }
  }
  if (run.glyphs.texture) SDL_SetTextureBlendMode(run.glyphs.texture.get(), SDL_BLENDMODE_BLEND);
  return &texts_.emplace(TextKey{text.font, text.size, text.style, text.text}, std::move(run))
              .first->second;
}

void SdlRenderer::DrawTextRun(const DrawText& text) {
  const TextRun* run = TextRunFor(text);
  if (!run->glyphs.texture) return;
  // Along the baseline and down from it, in target pixels.
  Vec2 along = text.direction, down{-text.direction.y, text.direction.x};
  auto at = [&](float x, float y) {
    Vec2 p = text.baseline + along * x + down * (y - float(run->ascent));
    return SDL_FPoint{p.x, p.y};
  };
  float w = float(run->width), h = float(run->height);
  if (text.clipped) {
    const SDL_Rect clip{int(std::floor(text.clipMin.x)), int(std::floor(text.clipMin.y)),
                        int(std::ceil(text.clipMax.x - std::floor(text.clipMin.x))),
                        int(std::ceil(text.clipMax.y - std::floor(text.clipMin.y)))};
    SDL_RenderSetClipRect(renderer_.get(), &clip);
  }
  if (software_ && text.direction.x > 0 && std::abs(text.direction.y) < 1e-6f) {
    SDL_FPoint topLeft = at(0, 0);
    RectCopy copy;
    copy.x = int(std::ceil(topLeft.x - 0.5f));
    copy.y = int(std::ceil(topLeft.y - 0.5f));
    copy.width = copy.srcWidth = run->width;
    copy.height = copy.srcHeight = run->height;
    copy.color = text.color;
    DrawCopy(run->glyphs, copy);
  } else {
    SDL_Color c{text.color.r, text.color.g, text.color.b, text.color.a};
    const SDL_Vertex quad[4] = {
        {at(0, 0), c, {0, 0}}, {at(w, 0), c, {1, 0}}, {at(w, h), c, {1, 1}}, {at(0, h), c, {0, 1}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_.get(), run->glyphs.texture.get(), quad, 4, kQuad, 6);
  }
  if (text.clipped) SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

void SdlRenderer::ForgetUnusedTextRuns() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed <= kTextRunFrames) {
      ++it;
      continue;
    }
    it = texts_.erase(it);
  }
}

void SdlRenderer::Present() {
  SDL_RenderPresent(renderer_.get());
  if (++frame_ % kTextRunFrames == 0) ForgetUnusedTextRuns();
}

bool SdlRenderer::Capture(const std::string& path, std::string* error) {
  if (surface_) {
    SDL_RenderFlush(renderer_.get());
    return SdlImage::CopyOf(surface_.get()).SavePng(path, error);
  }
  if (!lastList_) {
    if (error) *error = "no frame has been drawn yet";
    return false;
  }
  BeginFrame(lastClear_);
  Draw(*lastList_);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  SdlImage picture(width, height);
  if (!picture.valid() ||
      SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                           picture.surface()->pixels, picture.surface()->pitch) != 0) {
    const std::string failure = SdlFailure("cannot read the window's picture");
    if (error)
      *error = failure;
    else
      Log::Error(failure);
    return false;
  }
  return picture.SavePng(path, error);
}

void* SdlRenderer::TextureFor(const Texture* texture) {
  return Load(texture).texture.get();
}

const SdlRenderer::LoadedTexture& SdlRenderer::Load(const Texture* texture) {
  static const LoadedTexture kNone;
  if (!texture) return kNone;
  if (auto it = textures_.find(texture); it != textures_.end()) return it->second;
  LoadedTexture loaded;
  SdlImage picture = SdlImage::Load(texture->path);
  if (picture.valid()) {
    loaded.texture.reset(SDL_CreateTextureFromSurface(renderer_.get(), picture.surface()));
    loaded.opaque = IsOpaque(picture);
    loaded.width = picture.width();
    if (picture.width() * picture.height() <= kKeptTexels)
      for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) loaded.texels.push_back(picture.Pixel(x, y));
  }
  if (loaded.texture) SDL_SetTextureBlendMode(loaded.texture.get(), SDL_BLENDMODE_BLEND);
  return textures_[texture] = std::move(loaded);  // a file that failed is not read again
}

}  // namespace engine
