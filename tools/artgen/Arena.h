#pragma once
// The arenas of maps "0" .. "6": a tiling floor and a wall piece per map,
// the map button pictures, the hazards (sand, whirlpool, trap ball, the
// battle-ground zone), the tinted menu background and the chain textures.
#include <cstdint>
#include <string>
#include <vector>

#include "Atlas.h"

namespace artgen {

constexpr int kMapCount = 7;
constexpr int kFloorSize = 256;

// A picture kept as its own texture because it is repeated (tiled).
struct TilingArt {
  std::string name;
  Image image;
  float pixelsPerUnit = 100;
};

std::vector<TilingArt> TilingTextures(uint64_t seed);
std::vector<RecipeGroup> ArenaArt(uint64_t seed);

}  // namespace artgen
