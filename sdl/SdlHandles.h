#pragma once
#include <memory>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;
struct Mix_Chunk;

namespace engine {

// Gives an SDL object back the way SDL frees that kind.
struct SdlFree {
  void operator()(SDL_Surface* surface) const;
  void operator()(SDL_Texture* texture) const;
  void operator()(SDL_Renderer* renderer) const;
  void operator()(SDL_Window* window) const;
  void operator()(TTF_Font* font) const;
  void operator()(Mix_Chunk* chunk) const;
};

// SDL objects owned by the code that made them.
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlFree>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlFree>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlFree>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlFree>;
using FontPtr = std::unique_ptr<TTF_Font, SdlFree>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, SdlFree>;

}  // namespace engine
