/*
 * Draws the arena's pictures from simple shapes: floors, walls, map buttons, hazards and the
 * textures for lines. TilingTextures paints its pictures at once, while ArenaArt returns recipes
 * that paint when they are called. The painters for a map share one table of colours, indexed by
 * the map's number. Random details come from generators made from the seed and a name, one for
 * each picture, so pictures do not draw from each other's sequence.
 */
#include "Arena.h"

#include <cmath>
#include <functional>

#include "Canvas.h"
#include "Random.h"

namespace artgen {
namespace {

// Near-black, used as an outline by itself or mixed into a darkened wall colour, so that outlines
// differ by map but stay dark.
const Color kInk = Color::Hex(0x24202E);

// floor and floorAlt alternate in patterns, detail is for small marks on top, and wallTop is the
// accent on wall pieces. kThemes fills the fields by position, so their order matters.
struct Theme {
  Color floor, floorAlt, detail, wall, wallTop;
};

// The row is the map's number, which the switches in Floor and MapMotif use too. A new map needs a
// row here; without cases of its own it gets a plain floor and a star as its motif.
const Theme kThemes[kMapCount] = {
    {Color::Hex(0x8ED66B), Color::Hex(0x82CC60), Color::Hex(0xFFF2A8), Color::Hex(0x7A5A3C),
     Color::Hex(0x9BCB5A)},  // meadow
    {Color::Hex(0xD9CFC1), Color::Hex(0xCEC3B3), Color::Hex(0xB5A893), Color::Hex(0x8A8F99),
     Color::Hex(0xB5BAC4)},  // stone court
    {Color::Hex(0x5EC4E8), Color::Hex(0x52B8E0), Color::Hex(0xC8F1FF), Color::Hex(0x3C6E8F),
     Color::Hex(0xF2E2B0)},  // lagoon
    {Color::Hex(0xA7B3C2), Color::Hex(0x9AA7B7), Color::Hex(0x7D899A), Color::Hex(0x4A5363),
     Color::Hex(0xFFC93C)},  // works
    {Color::Hex(0x4A3F4F), Color::Hex(0x423847), Color::Hex(0xFF7A2E), Color::Hex(0x2E2633),
     Color::Hex(0x6B5A70)},  // volcano
    {Color::Hex(0xE3A878), Color::Hex(0xD99C6C), Color::Hex(0xF5D3A8), Color::Hex(0xA0603C),
     Color::Hex(0xE8C27A)},  // clay
    {Color::Hex(0x6E8F4E), Color::Hex(0x648546), Color::Hex(0xA8C77A), Color::Hex(0x4A3A2A),
     Color::Hex(0x8FB35E)},  // hive
};

// Draws a shape and its copies shifted by the tile size, so the picture tiles.
void Wrapped(Canvas& c, const std::function<Shape(Vec2)>& make, const Paint& paint) {
  // Of the nine copies, those next to the tile supply what sticks out over an edge. On a 256-pixel
  // tile a circle at x 254 with radius 3 reaches 257, and its copy at x -2 covers the first pixel
  // on the left. make runs once per copy, so it must not draw random numbers, or the copies would
  // differ. The paint is not shifted, so a gradient would not wrap.
  for (float dy : {-1.f, 0.f, 1.f})
    for (float dx : {-1.f, 0.f, 1.f})
      c.Fill(make(Vec2{dx * float(c.width()), dy * float(c.height())}), paint);
}

void Wrapped(Canvas& c, const std::function<Shape(Vec2)>& make, Color color) {
  Wrapped(c, make, Paint::Solid(color));
}

Image Floor(uint64_t seed, int map) {
  const Theme& t = kThemes[map];
  // The order and number of draws below decide the picture: one more draw changes everything after
  // it on this floor, but not on other maps.
  Random rnd = Random::For(seed, "floor" + std::to_string(map));
  Canvas c(kFloorSize, kFloorSize);
  float s = float(kFloorSize);
  // RoundRect takes a centre and half sizes, so this covers twice the tile and leaves no soft edge
  // inside it.
  c.Fill(RoundRect({s / 2, s / 2}, {s, s}, 0), t.floor);
  switch (map) {
    case 0:  // checkered grass with flowers
    case 6:  // hive floor: the same checker, hexes on top
      // Only odd cells are painted; even ones keep the base colour. Four cells a side, an even
      // number, keep the checker going across the tile's edge.
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
          if ((i + j) % 2)
            c.Fill(RoundRect({32.f + 64.f * float(i), 32.f + 64.f * float(j)}, {32, 32}, 0),
                   t.floorAlt);
      for (int k = 0; k < 14; ++k) {
        // Inside braces x is drawn before y by the rules of the language; a call with parentheses
        // would leave the order open and the picture could differ between compilers.
        Vec2 at{rnd.Range(0, s), rnd.Range(0, s)};
        if (map == 0) {
          Wrapped(
              c,
              [&](Vec2 o) {
                return Stroke({at + o, at + o + Vec2{-3, -7}}, 2);
              },
              t.floor.Darker(0.15f));
          // k 0, 3, 6, 9 and 12: five flowers for 14 blades of grass.
          if (k % 3 == 0)
            Wrapped(
                c,
                [&](Vec2 o) {
                  return Circle(at + o + Vec2{6, -2}, 3);
                },
                t.detail);
        } else {
          Wrapped(
              c,
              [&](Vec2 o) {
                // A three-pointed star with nearly equal radii has six corners and looks like a
                // hexagon; taking out a smaller one leaves its outline.
                return Subtract(Star(at + o, 12, 10.4f, 3, 30), Star(at + o, 9, 7.8f, 3, 30));
              },
              t.detail.WithAlpha(0.5f));
        }
      }
      break;
    case 1:  // stone slabs
    case 3:  // riveted plates
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
          Vec2 at{64.f + 128.f * float(i), 64.f + 128.f * float(j)};
          // Half size 60 in a cell of 128 leaves 4 pixels on each side, so joints of 8 pixels show
          // the base colour, across the tile's edge as well.
          c.Fill(RoundRect(at, {60, 60}, map == 1 ? 8.f : 4.f),
                 (i + j) % 2 ? t.floorAlt : t.floor.Lighter(0.06f));
          if (map == 3)
            for (Vec2 d : {Vec2{-50, -50}, Vec2{50, -50}, Vec2{-50, 50}, Vec2{50, 50}})
              c.Fill(Circle(at + d, 3.5f), t.detail);
        }
      if (map == 1)
        for (int k = 0; k < 6; ++k) {
          Vec2 at{rnd.Range(0, s), rnd.Range(0, s)};
          Wrapped(
              c,
              [&](Vec2 o) {
                return Stroke({at + o, at + o + Vec2{8, 5}, at + o + Vec2{12, 14}}, 1.5f);
              },
              t.detail);
        }
      break;
    case 2:  // water ripples
      for (int k = 0; k < 10; ++k) {
        Vec2 at{rnd.Range(0, s), rnd.Range(0, s)};
        Wrapped(
            c,
            [&](Vec2 o) {
              return Stroke(ArcPoints(at + o, {14, 6}, 200, 340, 10), 3);
            },
            t.detail.WithAlpha(0.6f));
      }
      break;
    case 4:  // rock with glowing cracks
      for (int k = 0; k < 5; ++k) {
        Vec2 at{rnd.Range(0, s), rnd.Range(0, s)};
        // All points are fixed before Wrapped copies them. Four steps of 8 to 22 pixels make a
        // crack 32 to 88 wide, well below a tile, so the neighbouring copies are enough to close
        // it.
        std::vector<Vec2> crack{at};
        for (int i = 0; i < 4; ++i)
          crack.push_back(crack.back() + Vec2{rnd.Range(8, 22), rnd.Range(-12, 12)});
        Wrapped(
            c,
            [&](Vec2 o) {
              std::vector<Vec2> moved;
              for (Vec2 p : crack) moved.push_back(p + o);
              return Stroke(moved, 3);
            },
            t.detail);
      }
      break;
    case 5:  // clay tiles
      // (i * 3 + j) % 4 is 0 only where i equals j, so the four tiles on the diagonal are light
      // and the other twelve are not. Half size 29 in a cell of 64 leaves joints of 6 pixels.
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
          c.Fill(RoundRect({32.f + 64.f * float(i), 32.f + 64.f * float(j)}, {29, 29}, 6),
                 (i * 3 + j) % 4 ? t.floorAlt : t.floor.Lighter(0.08f));
      break;
    default:
      break;
  }
  return c.Finish();
}

Image MenuBackground() {  // drawn light and grey: the game tints it
  Canvas c(kFloorSize, kFloorSize);
  c.Fill(RoundRect({128, 128}, {256, 256}, 0), Color{1, 1, 1, 1});
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      // The shapes sit 32 pixels from the edge and reach at most 10, so none needs wrapping.
      Vec2 at{32.f + 64.f * float(i), 32.f + 64.f * float(j)};
      if ((i + j) % 2)
        c.Fill(Circle(at, 10), Color{0.9f, 0.9f, 0.92f, 1});
      else
        c.Fill(Star(at, 9, 4, 4, 45), Color{0.93f, 0.93f, 0.95f, 1});
    }
  return c.Finish();
}

// Line textures repeat along x; they are light so the line colour tints them.
Image ChainTexture(int style) {
  Canvas c(64, 32);
  Color steel{0.95f, 0.95f, 0.97f, 1}, edge{0.45f, 0.45f, 0.5f, 1};
  switch (style) {
    case 0:  // links, one across and one edge-on per tile
      // The ring spans x 2 to 34 and the bar 34 to 62, so they meet inside the tile, and the next
      // tile's ring starts 4 pixels after the bar.
      c.Outlined(Subtract(Ellipse({18, 16}, {16, 10}), Ellipse({18, 16}, {9, 4})),
                 Paint::Solid(steel), edge, 2);
      c.Outlined(RoundRect({48, 16}, {14, 3.5f}, 3), Paint::Solid(steel), edge, 2);
      break;
    case 1:  // twisted rope
      c.Fill(RoundRect({32, 16}, {40, 9}, 0), steel);
      // Strands lie 16 pixels apart and start outside the tile too. The one from 56 leaves at the
      // right edge, and the one from -8, exactly 64 less, carries it on at the left.
      for (float x : {-8.f, 8.f, 24.f, 40.f, 56.f, 72.f})
        c.Fill(Stroke({{x, 25}, {x + 12, 7}}, 2.5f), edge.WithAlpha(0.6f));
      break;
    default:  // beads
      for (float x : {16.f, 48.f}) {
        c.Shaded(Circle({x, 16}, 11), steel, edge, 2);
        c.Highlight(Circle({x, 16}, 11), 0.6f);
      }
      // Painted last, so the string runs over the beads; it overruns both ends to join the next
      // tile.
      c.Fill(RoundRect({32, 16}, {40, 1.5f}, 0), edge);
      break;
  }
  return c.Finish();
}

SpriteRecipe Make(std::string name, int w, int h, std::function<void(Canvas&)> paint) {
  // The recipe owns copies of all it needs, because it is called after Make has returned. Each
  // call paints a fresh canvas, and the pivot is the picture's centre.
  return [name = std::move(name), w, h, paint = std::move(paint)] {
    Canvas c(w, h);
    paint(c);
    return SpriteArt{name, c.Finish(), {0.5f, 0.5f}, 100};
  };
}

SpriteRecipe WallPiece(int map) {
  return Make("Wall_" + std::to_string(map), 256, 48, [map](Canvas& c) {
    const Theme& t = kThemes[map];
    Color line = Mix(t.wall.Darker(0.5f), kInk, 0.4f);
    // Half size 136 on a width of 256 runs 8 pixels past both ends, so pieces laid end to end show
    // no seam.
    c.Fill(RoundRect({128, 24}, {136, 24}, 0), line);
    // Each brick leaves 3 pixels at the ends of its 64, so the gap between two wall pieces is 6,
    // the same as between bricks.
    for (int i = 0; i < 4; ++i)
      c.Fill(RoundRect({32.f + 64.f * float(i), 26}, {29, 17}, 5),
             Paint::Linear(t.wall.Lighter(0.15f), {0, 8}, t.wall.Darker(0.1f), {0, 44}));
    // Covers y 2 to 10 and is painted after the bricks, which start at 9, so it overlaps them by a
    // pixel.
    c.Fill(RoundRect({128, 6}, {136, 4}, 0), t.wallTop);
  });
}

SpriteRecipe WallCorner(int map) {
  return Make("WallCorner_" + std::to_string(map), 64, 64, [map](Canvas& c) {
    const Theme& t = kThemes[map];
    Color line = Mix(t.wall.Darker(0.5f), kInk, 0.4f);
    c.Outlined(RoundRect({32, 32}, {27, 27}, 8),
               Paint::Radial(t.wall.Lighter(0.2f), {24, 22}, t.wall.Darker(0.1f), 40), line, 4);
    c.Fill(Circle({32, 32}, 8), t.wallTop);
  });
}

// The map's hazard or mood in the middle of its button picture.
void MapMotif(Canvas& c, int map) {
  // The middle of the 240 by 144 picture that MapPicture makes.
  Vec2 at{120, 72};
  switch (map) {
    case 2: {
      std::vector<Vec2> spiral;
      // The 41 points include both ends. The spiral turns 12 radians, nearly two rounds, while its
      // radius grows from 3 to 33.
      for (int i = 0; i <= 40; ++i) {
        float t = float(i) / 40.f;
        spiral.push_back(at + Vec2{std::cos(t * 12.f), std::sin(t * 12.f)} * (3.f + 30.f * t));
      }
      c.Fill(Stroke(spiral, 5), Color::Hex(0xC8F1FF));
      break;
    }
    case 3:
      c.Outlined(Star(at, 30, 20, 12), Paint::Solid(Color::Hex(0xC9D2DC)), kInk, 2);
      c.Shaded(Circle(at, 20), Color::Hex(0x6B7686), kInk, 2);
      break;
    case 4:
      // Circle and triangle are joined before outlining, so the line runs round the whole flame
      // and not through it.
      c.Outlined(Union(Circle(at + Vec2{0, 10}, 18),
                       Polygon({at + Vec2{-17, 6}, at + Vec2{0, -34}, at + Vec2{17, 6}})),
                 Paint::Linear(Color::Hex(0xFFE066), at - Vec2{0, 30}, Color::Hex(0xFF4D2E),
                               at + Vec2{0, 26}),
                 kInk, 2.5f);
      break;
    case 5:
      c.Outlined(Ellipse(at, {44, 28}), Paint::Solid(Color::Hex(0xF0CF8E)), Color::Hex(0xC9A26A),
                 3);
      break;
    case 6:
      // Arcs of 18 degrees every 30 degrees make a dashed ring with gaps of 12.
      for (int k = 0; k < 12; ++k)
        c.Fill(Stroke(ArcPoints(at, {34, 34}, float(k) * 30.f, float(k) * 30.f + 18.f, 4), 5),
               Color::Hex(0xFF5470));
      break;
    case 1:  // crossed blades
      for (float turn : {45.f, -45.f})
        c.Outlined(Rotated(RoundRect(at, {5, 30}, 4), at, turn), Paint::Solid(Color::Hex(0xF4F8FF)),
                   kInk, 2.5f);
      break;
    default:
      c.Outlined(Star(at, 24, 11, 5), Paint::Solid(Color::Hex(0xFFD23F)), kInk, 2.5f);
      break;
  }
}

SpriteRecipe MapPicture(int map) {
  return Make("MapPic_" + std::to_string(map), 240, 144, [map](Canvas& c) {
    const Theme& t = kThemes[map];
    Shape frame = RoundRect({120, 72}, {114, 66}, 18);
    c.Outlined(frame,
               Paint::Linear(t.floor.Lighter(0.1f), {0, 0}, t.floorAlt.Darker(0.08f), {0, 144}),
               Mix(t.wall.Darker(0.4f), kInk, 0.4f), 5);
    // The larger rectangle less the smaller one is a wall band 8 pixels wide; the next fill puts
    // the floor into the same opening.
    c.Fill(Subtract(RoundRect({120, 72}, {104, 56}, 12), RoundRect({120, 72}, {96, 48}, 8)),
           t.wall);
    c.Fill(RoundRect({120, 72}, {96, 48}, 8), t.floor);
    // Dots at x 52, 97, 142 and 187, in turn at y 46 and 98. They come before the motif, which may
    // cover them.
    for (int k = 0; k < 4; ++k)
      c.Fill(Circle({52.f + 45.f * float(k), 72.f + float(k % 2 ? 1 : -1) * 26.f}, 6),
             t.detail.WithAlpha(0.8f));
    MapMotif(c, map);
    c.Highlight(RoundRect({120, 72}, {114, 66}, 18), 0.25f);
  });
}

SpriteRecipe SandPatch(uint64_t seed) {
  return Make("Sand", 320, 320, [seed](Canvas& c) {
    // Made inside the recipe, so each call starts the sequence anew and paints the same patch.
    Random rnd = Random::For(seed, "sand");
    std::vector<Vec2> blob;
    // A corner every 15 degrees at a radius of 126 to 150, which leaves at least 10 pixels to the
    // picture's edge for the outline.
    for (int i = 0; i < 24; ++i) {
      float angle = float(i) / 24.f * 6.2832f;
      float r = 140.f + rnd.Range(-14, 10);
      blob.push_back(Vec2{160, 160} + Vec2{std::cos(angle), std::sin(angle)} * r);
    }
    Color sand = Color::Hex(0xF0CF8E);
    c.Outlined(Polygon(blob),
               Paint::Radial(sand.Lighter(0.15f), {140, 130}, sand.Darker(0.08f), 170),
               sand.Darker(0.3f).WithAlpha(0.8f), 4);
    for (int k = 0; k < 9; ++k) {
      Vec2 at{rnd.Range(70, 250), rnd.Range(70, 250)};
      c.Fill(Stroke(ArcPoints(at, {26, 9}, 200, 340, 12), 3), sand.Darker(0.15f));
    }
  });
}

SpriteRecipe Whirlpool() {
  return Make("Whirlpool", 512, 512, [](Canvas& c) {
    Vec2 center{256, 256};
    // The outer colour has alpha 0 at the circle's radius, so the water fades out without a
    // visible rim.
    c.Fill(Circle(center, 250),
           Paint::Radial(Color::Hex(0x1F5F8F), center, Color::Hex(0x5EC4E8, 0.0f), 250));
    for (int arm = 0; arm < 5; ++arm) {
      std::vector<Vec2> spiral;
      for (int i = 0; i <= 60; ++i) {
        float t = float(i) / 60.f;
        // 1.2566 is a fifth of a full turn in radians, which spaces the five arms evenly; each
        // winds 5.5 radians, a little less than a full turn.
        float angle = float(arm) * 1.2566f + t * 5.5f;
        spiral.push_back(center + Vec2{std::cos(angle), std::sin(angle)} * (20.f + 220.f * t));
      }
      c.Fill(Stroke(spiral, 10), Color::Hex(0xC8F1FF, 0.55f));
    }
    // Hides the inner ends of the arms, which start at radius 20.
    c.Fill(Circle(center, 26), Color::Hex(0x143F60, 0.9f));
  });
}

SpriteRecipe TrapBall() {
  return Make("TrapBall", 112, 112, [](Canvas& c) {
    Vec2 center{56, 56};
    Color metal = Color::Hex(0x6B7686);
    Color line = Mix(metal.Darker(0.5f), kInk, 0.4f);
    c.Outlined(Star(center, 54, 36, 12), Paint::Solid(Color::Hex(0xC9D2DC)), line, 2.5f);
    // Radius 38 covers the star's inner corners at 36, so only the tips, out to 54, show as
    // spikes.
    c.Shaded(Circle(center, 38), metal, line, 3);
    c.Fill(Subtract(Circle(center, 24), Circle(center, 18)), Color::Hex(0xFFC93C));
    c.Fill(Circle(center, 10), Color::Hex(0xFF4D5E));
    c.Highlight(Circle(center, 38), 0.4f);
  });
}

SpriteRecipe BattleGround() {
  return Make("BattleGround", 512, 512, [](Canvas& c) {
    Vec2 center{256, 256};
    Color zone = Color::Hex(0xFF5470);
    c.Fill(Circle(center, 244), zone.WithAlpha(0.16f));
    for (int k = 0; k < 36; ++k) {  // dashed rim
      // A dash of 6 degrees in each 10; 36 of them close the circle.
      float a0 = float(k) * 10.f, a1 = a0 + 6.f;
      c.Fill(Stroke(ArcPoints(center, {240, 240}, a0, a1, 4), 8), zone.WithAlpha(0.85f));
    }
    c.Fill(Subtract(Circle(center, 60), Circle(center, 50)), zone.WithAlpha(0.5f));
    // The triangle's tip is 136 from the centre and its base 106, so the four copies point
    // outwards.
    for (float turn : {0.f, 90.f, 180.f, 270.f})
      c.Fill(Rotated(Polygon({{256, 120}, {272, 150}, {240, 150}}), center, turn),
             zone.WithAlpha(0.6f));
  });
}

}  // namespace

std::vector<TilingArt> TilingTextures(uint64_t seed) {
  std::vector<TilingArt> out;
  for (int map = 0; map < kMapCount; ++map)
    out.push_back({"Floor_" + std::to_string(map), Floor(seed, map), 64});
  out.push_back({"Background", MenuBackground(), 64});
  // Style 2 has no case of its own and takes the default branch, the beads.
  out.push_back({"ChainLine", ChainTexture(0), 100});
  out.push_back({"RopeLine", ChainTexture(1), 100});
  out.push_back({"BeadLine", ChainTexture(2), 100});
  return out;
}

// Nothing is painted here. Only the sand patch uses the seed; the other recipes draw the same
// picture for any seed.
std::vector<RecipeGroup> ArenaArt(uint64_t seed) {
  RecipeGroup walls, hazards;
  for (int map = 0; map < kMapCount; ++map) {
    walls.push_back(WallPiece(map));
    walls.push_back(WallCorner(map));
    walls.push_back(MapPicture(map));
  }
  hazards.push_back(SandPatch(seed));
  hazards.push_back(Whirlpool());
  hazards.push_back(TrapBall());
  hazards.push_back(BattleGround());
  return {std::move(walls), std::move(hazards)};
}

}  // namespace artgen
