#pragma once
// What the interface hands to rendering each frame: pictures and laid-out
// text runs in screen pixels (origin bottom-left), back to front.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

struct Sprite;
struct Font;

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;

  // The item's rectangle: its four corners in screen pixels, counter-
  // clockwise from the bottom-left, so rotated and scaled elements draw right.
  Vec2 corners[4] = {Vec2(0), Vec2(0), Vec2(0), Vec2(0)};
  Color color = Color::White();

  // Images: the sprite (none: a plain rectangle of the colour) and its fill.
  const Sprite* sprite = nullptr;
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;
  int fillOrigin = 0;

  // Texts: one run of one style; position is the run's baseline start.
  std::string text;  // UTF-8
  const Font* font = nullptr;
  int fontSize = 14;  // pixels, already scaled to the screen
  int fontStyle = 0;
  Vec2 baseline{0, 0};

  // A mask above the item: only the part inside this screen box shows.
  bool clipped = false;
  Vec2 clipMin{0, 0}, clipMax{0, 0};
};

using UiDrawList = std::vector<UiDrawItem>;

}  // namespace engine
