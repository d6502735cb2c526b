#pragma once
// Packs named pictures into a few large textures so that a frame switches
// textures rarely. Pictures keep their order; each page is at most
// kMaxPageSize square and only as tall as it needs to be.
#include <functional>
#include <string>
#include <vector>

#include "Image.h"
#include "Shape.h"

namespace artgen {

constexpr int kMaxPageSize = 2048;
constexpr int kPadding = 2;  // transparent pixels between pictures

struct SpriteArt {
  std::string name;
  Image image;
  Vec2 pivot{0.5f, 0.5f};  // normalised, from the bottom-left
  float pixelsPerUnit = 100;
};

struct Placement {
  std::string sprite;
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;
  Vec2 pivot;
  float pixelsPerUnit = 100;
};

struct Atlas {
  std::vector<Image> pages;
  std::vector<Placement> placements;  // group by group, tallest first within a group
};

// Cuts away the fully transparent border and moves the pivot along, so it
// stays on the same point of the picture.
SpriteArt Trimmed(SpriteArt sprite);

// Pictures in one group stay on one page (a look's faces, ball and knife).
using SpriteGroup = std::vector<SpriteArt>;
// A picture not painted yet, so that many can be painted at once.
using SpriteRecipe = std::function<SpriteArt()>;
using RecipeGroup = std::vector<SpriteRecipe>;
Atlas Pack(std::vector<SpriteGroup> groups);

}  // namespace artgen
