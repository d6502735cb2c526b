/*
 * Matches each SDL handle type with its release call, so the unique_ptr aliases free objects
 * correctly. A unique_ptr skips its deleter when empty, so these run only on real handles.
 */
#include "sdl/SdlHandles.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace engine {

void SdlFree::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}
void SdlFree::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}
void SdlFree::operator()(SDL_Renderer* renderer) const {
  SDL_DestroyRenderer(renderer);
}
void SdlFree::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
}
void SdlFree::operator()(TTF_Font* font) const {
  TTF_CloseFont(font);
}
void SdlFree::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}

}  // namespace engine
