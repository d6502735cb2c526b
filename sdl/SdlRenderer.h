#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/GeometryClipper.h"
#include "engine/render/IRenderer.h"
#include "sdl/SdlFontMetrics.h"
#include "sdl/SdlHandles.h"
#include "sdl/TupleLess.h"

struct SDL_Rect;

namespace engine {

// IRenderer on an SDL renderer: the GPU renderer of a window (vsync,
// batching), or the software renderer on an offscreen surface, which draws
// the same picture with no display at all. Everything is drawn with
// SDL_RenderGeometry, except that a software renderer copies straight
// rectangles and unturned texts and gets only triangles cut to its target;
// textures are read from their PNG files on first use and kept; text runs
// are set with SDL_ttf and kept as textures while they are in use.
class SdlRenderer final : public IRenderer {
 public:
  // Null with *error set when SDL cannot make the renderer.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, std::string* error);
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, std::string* error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void BeginFrame(const Color& clear) override;
  void Draw(const DrawList& list) override;
  void Present() override;
  // The offscreen surface as it stands, or the window's last frame drawn
  // again (so the draw list of that frame must still exist).
  bool Capture(const std::string& path, std::string* error = nullptr) override;
  void* TextureFor(const Texture* texture) override;

  SDL_Renderer* native() const { return renderer_.get(); }
  // The offscreen picture; null for a window.
  SDL_Surface* surface() const { return surface_.get(); }
  size_t cachedTextRuns() const { return texts_.size(); }
  // The fonts text is drawn with; laying text out with the same ones opens
  // each face once and measures exactly what is drawn.
  SdlFontMetrics& fonts() { return fonts_; }

 private:
  struct LoadedTexture {
    TexturePtr texture;   // none: unreadable
    bool opaque = false;  // no texel lets anything through
    int width = 0;
    // The texels of a small picture (none for larger ones), so a copy of a
    // single texel can be filled as a plain colour.
    std::vector<DrawColor> texels;
  };
  struct TextRun {
    LoadedTexture glyphs;  // no texture: the run cannot be drawn
    int width = 0, height = 0, ascent = 0;
    int64_t lastUsed = 0;
  };
  using TextKey = std::tuple<const Font*, int, int, std::string>;  // font, size, style, text
  // Found without copying the text, as every text is looked up every frame.
  using TextKeyView = std::tuple<const Font*, int, int, std::string_view>;

  SdlRenderer(RendererPtr renderer, SurfacePtr surface);
  void DrawMeshes(const DrawList& list, size_t first, size_t end);
  void DrawCut(const LoadedTexture& loaded, const int* indices, size_t count);
  void DrawCopy(const LoadedTexture& loaded, const RectCopy& copy);
  void Fill(const SDL_Rect& to, DrawColor color);
  void DrawTextRun(const DrawText& text);
  const TextRun* TextRunFor(const DrawText& text);
  void ForgetUnusedTextRuns();

  // Members go in reverse order: the textures and text runs before the
  // renderer they belong to, the renderer before the surface it draws on.
  SurfacePtr surface_;  // offscreen only
  RendererPtr renderer_;
  bool software_ = false;  // SDL's own rasterizer draws the pictures
  GeometryClipper clipper_;
  SdlFontMetrics fonts_;
  const LoadedTexture& Load(const Texture* texture);

  std::unordered_map<const Texture*, LoadedTexture> textures_;
  std::map<TextKey, TextRun, TupleLess> texts_;
  std::vector<int> batch_;
  int64_t frame_ = 0;
  const DrawList* lastList_ = nullptr;
  Color lastClear_ = Color::Black();
};

}  // namespace engine
