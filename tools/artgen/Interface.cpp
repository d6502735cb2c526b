/*
 * Describes the interface pictures as recipes: closures that paint one named sprite when they are
 * called. Make wraps a painting function with a name and a canvas size, and the helpers above the
 * icons supply the shared button and panel faces. InterfaceArt collects the recipes into groups,
 * so building the list paints nothing yet. Since painting happens later, the closures hold copies
 * of the values they need. Shapes are painted back to front, so the order of calls inside a recipe
 * decides what covers what.
 */
#include "Interface.h"

#include <cmath>
#include <functional>

#include "Canvas.h"
#include "Glyphs.h"

namespace artgen {
namespace {

const Color kInk = Color::Hex(0x24202E);
const Color kWhite{1, 1, 1, 1};
const Color kGold = Color::Hex(0xFFC93C);
const Color kCream = Color::Hex(0xFFF8E8);

// A button colour and the suffix it gives to sprite names.
struct Swatch {
  std::string name;
  Color color;
};

// The one list behind both Buttons and ButtonColorNames: an entry added here yields a wide button,
// a round button and a name, in this order.
const std::vector<Swatch>& ButtonSwatches() {
  static const std::vector<Swatch> swatches{
      {"Green", Color::Hex(0x4CD964)},  {"Blue", Color::Hex(0x3FA9F5)},
      {"Orange", Color::Hex(0xFF9F1C)}, {"Red", Color::Hex(0xFF4D5E)},
      {"Yellow", Color::Hex(0xFFD23F)}, {"Purple", Color::Hex(0xA66CFF)},
      {"Grey", Color::Hex(0xA9B1BC)}};
  return swatches;
}

// Derives the line from the face colour instead of using plain kInk, so an outline keeps a trace
// of the hue it surrounds.
Color OutlineOf(Color c) {
  return Mix(c.Darker(0.6f), kInk, 0.4f);
}

// The closure owns its name and paint function and makes a fresh canvas on each call, so a recipe
// can outlive the function that built it and can run more than once. Paint functions passed in
// must therefore not capture locals by reference.
SpriteRecipe Make(std::string name, int w, int h, std::function<void(Canvas&)> paint) {
  return [name = std::move(name), w, h, paint = std::move(paint)] {
    Canvas c(w, h);
    paint(c);
    return SpriteArt{name, c.Finish(), {0.5f, 0.5f}, 100};
  };
}

// A raised, glossy rounded button filling the canvas.
void ButtonFace(Canvas& c, Color color, float radius) {
  // The face sits a little high to leave room for the lip. On a 240 by 92 canvas it spans y 4 to
  // 84, and the lip, the same shape moved down by 4, reaches 88.
  float w = float(c.width()), h = float(c.height());
  Vec2 center{w / 2, h / 2 - 2};
  Vec2 half{w / 2 - 4, h / 2 - 6};
  Color line = OutlineOf(color);
  c.Fill(RoundRect(center + Vec2{0, 4}, half, radius), line);  // the lip under the face
  c.Outlined(RoundRect(center, half, radius),
             Paint::Linear(color.Lighter(0.25f), {0, 4}, color.Darker(0.08f), {0, h}), line, 2.5f);
  // The gloss is narrowed by part of the radius so that it stays clear of the rounded corners. At
  // height 92 it covers y 12 to 40, the upper half of the face.
  c.Fill(RoundRect({w / 2, center.y - half.y * 0.45f}, {half.x - radius * 0.45f, half.y * 0.35f},
                   radius * 0.6f),
         Color{1, 1, 1, 0.28f});
}

// Sizes itself from the width alone, so the canvas should be square. At 80 pixels the face is
// centred on (40, 38.5) with radius 36, which is why the symbols drawn on it sit slightly above
// the canvas centre.
void RoundButton(Canvas& c, Color color) {
  float s = float(c.width());
  Vec2 center{s / 2, s / 2 - 1.5f};
  float r = s / 2 - 4;
  c.Fill(Circle(center + Vec2{0, 3}, r), OutlineOf(color));
  c.Shaded(Circle(center, r), color, OutlineOf(color), 2.5f);
  c.Highlight(Circle(center, r), 0.4f);
}

// The body keeps 10 pixels free at the sides, 9 above and 15 below; the border and the shadow have
// to fit in these margins. A 512 by 384 panel has its body at y 9 to 369.
void Panel(Canvas& c, Color fill, Color border, float radius) {
  float w = float(c.width()), h = float(c.height());
  Shape body = RoundRect({w / 2, h / 2 - 3}, {w / 2 - 10, h / 2 - 12}, radius);
  c.DropShadow(body, 6, 6, 0.25f);
  c.Outlined(body, Paint::Linear(fill, {0, 0}, fill.Darker(0.06f), {0, h}), border, 4);
}

// ---- icons ------------------------------------------------------------------

void Speaker(Canvas& c, Vec2 at, float s) {
  // The points are fractions of s measured from at. With s = 34 the speaker is 0.55 * 34, about 19
  // pixels wide, and most of it lies left of at, leaving the right side free for waves or a cross.
  c.Fill(Polygon({at + Vec2{-0.5f, -0.18f} * s, at + Vec2{-0.25f, -0.18f} * s,
                  at + Vec2{0.05f, -0.42f} * s, at + Vec2{0.05f, 0.42f} * s,
                  at + Vec2{-0.25f, 0.18f} * s, at + Vec2{-0.5f, 0.18f} * s}),
         kWhite);
}

// The sprite name tells the state shown: "UnMute" is the picture with sound on.
SpriteRecipe SoundIcon(bool on) {
  return Make(on ? "UnMute" : "Mute", 80, 80, [on](Canvas& c) {
    RoundButton(c, on ? Color::Hex(0x3FA9F5) : Color::Hex(0xA9B1BC));
    Vec2 at{36, 38};
    Speaker(c, at, 34);
    if (on) {
      // Two arcs around one centre, each 50 degrees to either side of the right-hand direction,
      // read as sound waves. The cross of the other state takes the same place.
      for (float r : {10.f, 18.f})
        c.Fill(Stroke(ArcPoints(at + Vec2{2, 0}, {r, r}, -50, 50, 12), 4), kWhite);
    } else {
      c.Fill(Stroke({{46, 30}, {60, 46}}, 4.5f), kWhite);
      c.Fill(Stroke({{60, 30}, {46, 46}}, 4.5f), kWhite);
    }
  });
}

SpriteRecipe OptionIcon(bool open) {
  // The pictures follow "OptionState": 1 while the strip is open, -1 closed.
  return Make(open ? "1OptionButtonPic" : "-1OptionButtonPic", 88, 88, [open](Canvas& c) {
    RoundButton(c, open ? Color::Hex(0xFF9F1C) : Color::Hex(0x3FA9F5));
    Vec2 at{44, 42};
    if (open) {
      // The middle point is the leftmost, so the chevron points left.
      c.Fill(Stroke({{52, 26}, {36, 42}, {52, 58}}, 7), kWhite);
    } else {
      // The disc of radius 19 fills the valleys, which go in to 17, so the tips become short
      // teeth. The hole is cut last, because the disc would otherwise fill it again.
      Shape gear = Star(at, 24, 17, 8, 0);
      c.Fill(Subtract(Union(Grow(std::move(gear), 1), Circle(at, 19)), Circle(at, 8)), kWhite);
    }
  });
}

// The glyph function arrives by reference, often as a temporary, and is copied into the closure,
// which runs after that temporary is gone.
SpriteRecipe StripIcon(const std::string& name, Color color,
                       const std::function<void(Canvas&)>& glyph) {
  return Make(name, 80, 80, [color, glyph](Canvas& c) {
    RoundButton(c, color);
    glyph(c);
  });
}

RecipeGroup StripIcons() {
  RecipeGroup icons{SoundIcon(true), SoundIcon(false), OptionIcon(true), OptionIcon(false)};
  icons.push_back(StripIcon("UI_Shake", Color::Hex(0x4CD964), [](Canvas& c) {
    c.Outlined(RoundRect({40, 38}, {11, 18}, 4), Paint::Solid(kWhite), kWhite, 0);
    c.Fill(RoundRect({40, 38}, {7, 13}, 2), Color::Hex(0x4CD964).Darker(0.2f));
    // Multiplying the offsets by side mirrors the zigzag: its x alternates between 57 and 61 on
    // the right and between 23 and 19 on the left.
    for (float side : {-1.f, 1.f}) {
      c.Fill(Stroke({{40 + side * 17, 28},
                     {40 + side * 21, 33},
                     {40 + side * 17, 38},
                     {40 + side * 21, 43},
                     {40 + side * 17, 48}},
                    3),
             kWhite);
    }
  }));
  icons.push_back(StripIcon("UI_Leaderboard", Color::Hex(0xA66CFF), [](Canvas& c) {
    // The three bars differ in height but share a base line: 46 + 9, 40 + 15 and 50 + 5 all give y
    // 55. Move the centre along with the half height when changing one.
    c.Fill(RoundRect({28, 46}, {6, 9}, 1.5f), kWhite);
    c.Fill(RoundRect({40, 40}, {6, 15}, 1.5f), kWhite);
    c.Fill(RoundRect({52, 50}, {6, 5}, 1.5f), kWhite);
    c.Fill(Star({40, 18}, 7, 3, 5), kGold);
  }));
  icons.push_back(StripIcon("UI_Record", Color::Hex(0xFF4D5E), [](Canvas& c) {
    // A ring from radius 13 to 17 around a dot of radius 9 leaves a gap of 4 where the button
    // colour shows.
    c.Fill(Subtract(Circle({40, 38}, 17), Circle({40, 38}, 13)), kWhite);
    c.Fill(Circle({40, 38}, 9), kWhite);
  }));
  icons.push_back(StripIcon("UI_Share", Color::Hex(0xFF9F1C), [](Canvas& c) {
    c.Fill(Stroke({{30, 30}, {30, 52}, {52, 52}}, 4.5f), kWhite);
    c.Fill(Stroke({{36, 44}, {54, 26}}, 4.5f), kWhite);
    // The head comes after the shaft and covers its end at (54, 26).
    c.Fill(Polygon({{58, 22}, {56, 36}, {44, 24}}), kWhite);
  }));
  return icons;
}

// All measures are fractions of the size, so the 32 pixel coin is the 64 pixel one at half scale,
// outline included.
SpriteRecipe CoinPicture(std::string name, int size) {
  return Make(std::move(name), size, size, [size](Canvas& c) {
    float s = float(size);
    Vec2 at{s / 2, s / 2};
    Color line = OutlineOf(kGold);
    c.Shaded(Circle(at, s * 0.42f), kGold, line, s * 0.05f);
    c.Fill(Subtract(Circle(at, s * 0.32f), Circle(at, s * 0.27f)), kGold.Darker(0.18f));
    c.Fill(Star(at, s * 0.2f, s * 0.09f, 5), kGold.Lighter(0.45f));
    c.Highlight(Circle(at, s * 0.42f), 0.5f);
  });
}

SpriteRecipe LockPicture() {
  return Make("UI_Lock", 64, 64, [](Canvas& c) {
    Color metal = Color::Hex(0xFFB830);
    // The same arc is stroked twice, 10 wide in the dark line colour and then 5 wide in steel,
    // which leaves a dark rim of 2.5 on each side. The body is painted later and hides the lower
    // ends.
    c.Fill(Stroke(ArcPoints({32, 28}, {12, 13}, 180, 360, 16), 10), OutlineOf(metal));
    c.Fill(Stroke(ArcPoints({32, 28}, {12, 13}, 180, 360, 16), 5), Color::Hex(0xC9D2DC));
    c.Fill(Stroke({{20, 28}, {20, 34}}, 10), OutlineOf(metal));
    c.Fill(Stroke({{44, 28}, {44, 34}}, 10), OutlineOf(metal));
    c.Shaded(RoundRect({32, 44}, {19, 15}, 5), metal, OutlineOf(metal), 3);
    // One union of a circle and a narrow slot makes the keyhole, so the two parts get a single
    // fill without a seam.
    c.Fill(Union(Circle({32, 41}, 4), RoundRect({32, 48}, {2, 6}, 1)), OutlineOf(metal));
  });
}

SpriteRecipe StarPicture(std::string name, Color color) {
  return Make(std::move(name), 64, 64, [color](Canvas& c) {
    Shape star = Star({32, 34}, 28, 13, 5);
    c.Shaded(star, color, OutlineOf(color), 3);
    c.Highlight(Star({32, 34}, 28, 13, 5), 0.45f);
  });
}

SpriteRecipe CrownPicture() {
  return Make("UI_Crown", 72, 56, [](Canvas& c) {
    Shape crown = Polygon({{8, 48}, {6, 12}, {22, 28}, {36, 6}, {50, 28}, {66, 12}, {64, 48}});
    c.Shaded(crown, kGold, OutlineOf(kGold), 3);
    for (Vec2 gem : {Vec2{22, 40}, Vec2{36, 38}, Vec2{50, 40}})
      c.Fill(Circle(gem, 3.5f), Color::Hex(0xE8384F));
  });
}

// ---- badges, ranks and banners ----------------------------------------------

SpriteRecipe LevelBadge(int level) {
  return Make(std::to_string(level), 80, 80, [level](Canvas& c) {
    static const Color kBands[] = {Color::Hex(0x4CD964), Color::Hex(0x3FA9F5),
                                   Color::Hex(0xA66CFF)};
    // Levels 1 to 5 take the first band, 6 to 10 the second and 11 to 14 the third. The test for
    // 15 comes first and also guards the array: level 16 would give index 3, one past the end.
    Color color = level >= 15 ? kGold : kBands[(level - 1) / 5];
    Vec2 at{40, 40};
    // Each level adds a tip and turns the star by 5 more degrees, so badges within one colour band
    // still differ: level 1 has 9 tips, level 5 has 13.
    int tips = 8 + level;
    c.Outlined(Star(at, 37, 31, tips, float(level) * 5), Paint::Solid(color.Darker(0.15f)),
               OutlineOf(color), 2.5f);
    c.Shaded(Circle(at, 27), color, OutlineOf(color), 2.5f);
    c.Fill(Subtract(Circle(at, 24), Circle(at, 22)), Color{1, 1, 1, 0.5f});
    TextStyle text;
    // Two digits get a smaller height to stay inside the ring of inner radius 22. "20" is 1.32
    // heights wide: about 34 pixels at 26, but almost 40 at 30.
    text.height = level >= 10 ? 26 : 30;
    text.weight = 0.2f;
    text.outline = OutlineOf(color);
    text.outlineWidth = 3;
    std::string digits = std::to_string(level);
    // Widening char by char is enough here, because decimal digits have the same values in UTF-32.
    DrawText(c, std::u32string(digits.begin(), digits.end()), at, text);
  });
}

// Indexed by tier from 0, one colour per tier. Listing more colours than kRankTiers does not
// compile, so change the two together.
const Color kTierColors[kRankTiers] = {
    Color::Hex(0xB08D6A), Color::Hex(0xCD7F32), Color::Hex(0xC0C8D4), Color::Hex(0xFFC93C),
    Color::Hex(0x5FD3C8), Color::Hex(0x3DDC84), Color::Hex(0x7FD4FF), Color::Hex(0xFF5470),
    Color::Hex(0xB36BFF), Color::Hex(0x3A3550), Color::Hex(0xFFF1A8)};

Shape ShieldShape(Vec2 at, float s) {
  std::vector<Vec2> outline{at + Vec2{-0.42f, -0.42f} * s, at + Vec2{0, -0.5f} * s,
                            at + Vec2{0.42f, -0.42f} * s};
  for (Vec2 p : ArcPoints(at + Vec2{0, -0.05f} * s, Vec2{0.42f, 0.55f} * s, 0, 180, 16))
    outline.push_back(p);
  return Polygon(outline);
}

// Higher tiers add parts to the same shield: wings from tier 6 and a crown from tier 9, while tier
// 9 alone swaps white for gold on its wings and stars. The tier indexes kTierColors unchecked, so
// it must lie in 0 to kRankTiers - 1.
SpriteRecipe RankIcon(int tier) {
  return Make(std::to_string(tier) + "_RankPic", 104, 104, [tier](Canvas& c) {
    Color color = kTierColors[tier];
    Color line = OutlineOf(color);
    Vec2 at{52, 54};
    if (tier >= 6) {  // wings
      // The wings start 20 pixels from the middle while the shield reaches almost 27, so the
      // shield painted next hides their roots.
      for (float side : {-1.f, 1.f}) {
        std::vector<Vec2> wing{at + Vec2{side * 20, -22}, at + Vec2{side * 50, -30},
                               at + Vec2{side * 44, -14}, at + Vec2{side * 48, -6},
                               at + Vec2{side * 38, 4},   at + Vec2{side * 40, 12},
                               at + Vec2{side * 20, 16}};
        c.Shaded(Polygon(wing), tier == 9 ? kGold : kWhite, line, 2.5f);
      }
    }
    c.Shaded(ShieldShape(at, 64), color, line, 3);
    // A second shield shrunk by 6 carries the gradient and leaves the shaded one visible as a
    // frame.
    c.Fill(Grow(ShieldShape(at, 64), -6), Paint::Linear(color.Lighter(0.3f), at - Vec2{0, 30},
                                                        color.Darker(0.1f), at + Vec2{0, 30}));
    // The count cycles through 1, 2 and 3: tier 2 has three stars and tier 3 starts again with
    // one. Colour and added parts tell such tiers apart.
    int stars = tier % 3 + 1;
    for (int i = 0; i < stars; ++i) {
      // Centres the row on the shield whatever the count: two stars sit at -8 and 8, three at -16,
      // 0 and 16.
      float x = at.x + (float(i) - float(stars - 1) / 2.f) * 16.f;
      c.Outlined(Star({x, at.y + 2}, 8, 3.5f, 5), Paint::Solid(tier == 9 ? kGold : kWhite), line,
                 1.5f);
    }
    c.Fill(Stroke({{at.x - 14, at.y + 16}, {at.x, at.y + 22}, {at.x + 14, at.y + 16}}, 3),
           line.WithAlpha(0.6f));
    // Painted after the shield because the crown's base, at y 28, lies below the shield's top at y
    // 22.
    if (tier >= 9) {
      Shape crown =
          Polygon({at + Vec2{-16, -26}, at + Vec2{-18, -44}, at + Vec2{-8, -34}, at + Vec2{0, -48},
                   at + Vec2{8, -34}, at + Vec2{18, -44}, at + Vec2{16, -26}});
      c.Shaded(crown, kGold, OutlineOf(kGold), 2.5f);
    }
    c.Highlight(ShieldShape(at, 64), 0.35f);
  });
}

// The level counts from 0 and indexes the colours, so it must stay below kKillHints. Level 3 adds
// flames, and level 4 has wings too.
SpriteRecipe KillHintBanner(int level) {
  return Make("KillHint_" + std::to_string(level), 384, 112, [level](Canvas& c) {
    static const Color kColors[kKillHints] = {Color::Hex(0x3FA9F5), Color::Hex(0x4CD964),
                                              Color::Hex(0xFF9F1C), Color::Hex(0xFF4D5E),
                                              Color::Hex(0xA66CFF)};
    Color color = kColors[level];
    Color line = OutlineOf(color);
    if (level >= 3) {  // flames behind the ribbon
      Color flame = level == 4 ? kGold : Color::Hex(0xFFB830);
      std::vector<Vec2> fire{{60, 80}};
      // Builds a jagged edge from x 60 to 324 in steps of 22. Even points are valleys at y 30; odd
      // ones are tips whose height varies by a fixed rule, not by chance: i = 1, 3 and 5 give y
      // 10, 6 and 14.
      for (int i = 0; i <= 12; ++i)
        fire.push_back({60.f + float(i) * 22.f, i % 2 ? 6.f + float((i * 7) % 3) * 4 : 30.f});
      fire.push_back({324, 80});
      c.Outlined(Polygon(fire),
                 Paint::Linear(flame.Lighter(0.3f), {0, 6}, Color::Hex(0xFF4D2E), {0, 60}),
                 OutlineOf(flame), 2.5f);
    }
    // The tails start 150 from the middle and the band reaches 160, so the band painted next
    // covers the joint. The point at 170 between two at 186 cuts the notch.
    for (float side : {-1.f, 1.f}) {  // ribbon tails
      std::vector<Vec2> tail{{192 + side * 150, 44},
                             {192 + side * 186, 44},
                             {192 + side * 170, 64},
                             {192 + side * 186, 86},
                             {192 + side * 150, 86}};
      c.Shaded(Polygon(tail), color.Darker(0.2f), line, 3);
    }
    Shape band = RoundRect({192, 60}, {160, 30}, 12);
    c.Shaded(band, color, line, 3.5f);
    c.Fill(Subtract(Grow(RoundRect({192, 60}, {160, 30}, 12), -5),
                    Grow(RoundRect({192, 60}, {160, 30}, 12), -8)),
           Color{1, 1, 1, 0.5f});
    for (int i = 0; i < level + 1; ++i) {  // one star per kill in the streak
      // With level = 2 the three stars stand at x 170, 192 and 214, evenly about the banner's
      // middle.
      float x = 192 + (float(i) - float(level) / 2.f) * 22.f;
      c.Outlined(Star({x, 22}, 10, 4.5f, 5), Paint::Solid(kGold), OutlineOf(kGold), 2);
    }
    if (level == 4) {
      // These wings come after the band and so lie in front of it, unlike the flames and tails.
      for (float side : {-1.f, 1.f}) {
        std::vector<Vec2> wing{{192 + side * 120, 40},
                               {192 + side * 180, 8},
                               {192 + side * 170, 26},
                               {192 + side * 190, 30},
                               {192 + side * 160, 46}};
        c.Shaded(Polygon(wing), kWhite, line, 2.5f);
      }
    }
  });
}

SpriteRecipe Logo(bool chinese) {
  std::u32string title = chinese ? U"刀环大战" : U"RINGBLADE";
  TextStyle style;
  style.height = chinese ? 104 : 84;
  style.weight = chinese ? 0.13f : 0.17f;
  style.spacing = chinese ? 0.08f : 0.1f;
  // The canvas width follows from the text, with 48 pixels at each side for the ring and the grown
  // outlines. The Latin title measures 6.02 * 84, about 505.7, which is cut to 505 and gives 601.
  // It is needed before painting, so it is worked out when the recipe is built.
  int width = int(TextWidth(title, style)) + 96;
  return Make(chinese ? "Logo_Cn" : "Logo_En", width, 200, [=](Canvas& c) {
    Vec2 center{float(width) / 2, 92};
    Vec2 origin{center.x - TextWidth(title, style) / 2, center.y - style.height / 2};
    Color line = kInk;
    // A ring swept behind the title, a blade cutting across it.
    c.Fill(Rotated(Subtract(Ellipse(center, {float(width) / 2 - 16, 78}),
                            Ellipse(center, {float(width) / 2 - 34, 60})),
                   center, -6),
           Color::Hex(0xFFC93C));
    c.Fill(Stroke({{30, 168}, {float(width) - 40, 24}}, 10), Color::Hex(0xDDE6F0));
    Shape text = TextShape(title, origin, style);
    // The lettering is stacked from the widest layer to the narrowest: a dark copy moved down 7
    // for depth, dark grown by 8, white grown by 4, then the gradient. What stays visible is a
    // white rim of 4 inside a dark rim of 4; another order would bury the narrower layers.
    c.Fill(Grow(Moved(TextShape(title, origin, style), {0, 7}), 8), line);
    c.Fill(Grow(TextShape(title, origin, style), 8), line);
    c.Fill(Grow(TextShape(title, origin, style), 4), kWhite);
    c.Fill(text, Paint::Linear(Color::Hex(0xFFE066), {0, origin.y}, Color::Hex(0xFF6B3D),
                               {0, origin.y + style.height}));
  });
}

// ---- panels, bars and controls ------------------------------------------------

RecipeGroup Buttons() {
  RecipeGroup out;
  for (const Swatch& s : ButtonSwatches()) {
    // The closures take this copy, not the loop's reference.
    Color color = s.color;
    out.push_back(
        Make("UI_Button_" + s.name, 240, 92, [color](Canvas& c) { ButtonFace(c, color, 30); }));
    out.push_back(
        Make("UI_Button_Round_" + s.name, 96, 96, [color](Canvas& c) { RoundButton(c, color); }));
  }
  // The two states share size and radius, so swapping one picture for the other changes only the
  // colour.
  out.push_back(
      Make("UpperStrong_On", 232, 92, [](Canvas& c) { ButtonFace(c, Color::Hex(0x4CD964), 28); }));
  out.push_back(
      Make("UpperStrong_Off", 232, 92, [](Canvas& c) { ButtonFace(c, Color::Hex(0xA9B1BC), 28); }));
  out.push_back(Make("AddLength_Button", 200, 200,
                     [](Canvas& c) { ButtonFace(c, Color::Hex(0x3FA9F5), 36); }));
  out.push_back(Make("AddKnife_Button", 200, 200,
                     [](Canvas& c) { ButtonFace(c, Color::Hex(0xFF9F1C), 36); }));
  out.push_back(Make("UI_Close", 72, 72, [](Canvas& c) {
    RoundButton(c, Color::Hex(0xFF4D5E));
    // The cross is centred on (36, 34), close to the middle of the raised face at y 34.5, not on
    // the canvas middle at 36.
    c.Fill(Stroke({{26, 24}, {46, 44}}, 6), kWhite);
    c.Fill(Stroke({{46, 24}, {26, 44}}, 6), kWhite);
  }));
  return out;
}

RecipeGroup Panels() {
  RecipeGroup out;
  out.push_back(
      Make("UI_Panel", 512, 384, [](Canvas& c) { Panel(c, kCream, Color::Hex(0x8FC9F5), 28); }));
  out.push_back(Make("UI_Panel_Dark", 512, 384, [](Canvas& c) {
    Panel(c, Color::Hex(0x2A2F4A, 0.88f), Color::Hex(0x5A6BFF), 28);
  }));
  out.push_back(Make("UI_Dialog", 640, 480, [](Canvas& c) {
    Panel(c, kCream, Color::Hex(0xFFB830), 32);
    // The header is the panel body cut by a plain rectangle that ends at y 90, so its top corners
    // follow the panel's curve. The body here is 4 smaller on each side than the one Panel draws
    // (306 by 224 against 310 by 228), which keeps the header off the border.
    c.Fill(Intersect(RoundRect({320, 237}, {306, 224}, 32), RoundRect({320, 50}, {320, 40}, 0)),
           Color::Hex(0xFFC93C));
  }));
  out.push_back(Make("UI_Strip", 512, 104, [](Canvas& c) {
    Panel(c, Color::Hex(0xFFFFFF, 0.92f), Color::Hex(0x8FC9F5), 36);
  }));
  out.push_back(
      Make("UI_Card", 208, 272, [](Canvas& c) { Panel(c, kCream, Color::Hex(0xFFC93C), 20); }));
  out.push_back(Make("UI_HintBox", 256, 64, [](Canvas& c) {
    c.Fill(RoundRect({128, 32}, {124, 28}, 26), kWhite);
  }));
  out.push_back(Make("UI_NameBox", 192, 40, [](Canvas& c) {
    c.Fill(RoundRect({96, 20}, {92, 16}, 14), Color{0, 0, 0, 0.45f});
  }));
  out.push_back(Make("UI_RankRow", 320, 30, [](Canvas& c) {
    c.Fill(RoundRect({160, 15}, {156, 12}, 10), Color{0, 0, 0, 0.35f});
  }));
  out.push_back(Make("UI_Bar_Back", 256, 28, [](Canvas& c) {
    c.Outlined(RoundRect({128, 14}, {124, 10}, 10), Paint::Solid(Color::Hex(0x2A2F4A, 0.8f)), kInk,
               2);
  }));
  // Uses the same canvas size as the back, with the bar 2 pixels smaller on each side, so that the
  // back shows as an even rim when the two are laid over each other.
  out.push_back(Make("UI_Bar_Fill", 256, 28, [](Canvas& c) {
    c.Fill(RoundRect({128, 14}, {122, 8}, 8),
           Paint::Linear(kWhite, {0, 6}, Color{0.82f, 0.82f, 0.86f, 1}, {0, 22}));
    c.Fill(RoundRect({128, 10}, {114, 2.5f}, 2), Color{1, 1, 1, 0.8f});
  }));
  out.push_back(Make("UI_Map_Frame", 208, 144, [](Canvas& c) {
    // The dark ring is 10 wide and the gold one 6, set in by 2 on both edges, so a dark line of 2
    // remains outside and inside. The middle stays transparent for the map.
    c.Fill(Subtract(RoundRect({104, 72}, {100, 68}, 18), RoundRect({104, 72}, {90, 58}, 12)),
           OutlineOf(kGold));
    c.Fill(Subtract(RoundRect({104, 72}, {98, 66}, 17), RoundRect({104, 72}, {92, 60}, 13)), kGold);
  }));
  for (auto [name, color] : {std::pair{"UI_SkinCase_Select", Color::Hex(0xFFC93C)},
                             std::pair{"UI_SkinCase_Unselect", Color::Hex(0x8FC9F5)},
                             std::pair{"UI_SkinCase_Inactive", Color::Hex(0xA9B1BC)}}) {
    // The colour is copied under a new name because a structured binding cannot be captured
    // directly before C++20, and the closure runs after the loop has ended.
    out.push_back(Make(name, 144, 168, [tint = color](Canvas& c) {
      Shape card = RoundRect({72, 82}, {64, 76}, 18);
      c.DropShadow(RoundRect({72, 82}, {64, 76}, 18), 4, 4, 0.25f);
      c.Outlined(card, Paint::Linear(kWhite, {0, 0}, tint.Lighter(0.55f), {0, 168}),
                 OutlineOf(tint), 5);
    }));
  }
  return out;
}

RecipeGroup SignInPictures() {
  RecipeGroup out;
  // Returns a painting function that holds its own border and glow, so two cards can share one
  // layout. A glow of 0 skips the halo.
  auto card = [](Color border, float glow) {
    return [=](Canvas& c) {
      // The halo is the card's shape grown by 6 and painted first, so only the part around the
      // card shows.
      if (glow > 0) c.Fill(Grow(RoundRect({76, 96}, {64, 84}, 18), 6), Color::Hex(0xFFE066, glow));
      c.Outlined(RoundRect({76, 96}, {64, 84}, 18),
                 Paint::Linear(kCream, {0, 20}, Color::Hex(0xFFE9C2), {0, 180}), border, 4);
    };
  };
  out.push_back(Make("DaySignInButtonDefault", 152, 192, card(Color::Hex(0x8FC9F5), 0)));
  out.push_back(Make("DaySignInButtonSelectCase", 152, 192, card(Color::Hex(0xFF9F1C), 0.7f)));
  out.push_back(Make("DaySignInButtonSelect", 152, 56, [](Canvas& c) {
    c.Fill(RoundRect({76, 28}, {64, 22}, 14),
           Paint::Linear(Color::Hex(0xFFB830), {0, 6}, Color::Hex(0xFF7A1C), {0, 50}));
  }));
  out.push_back(Make("DaySignInButtonUnLock", 152, 56, [](Canvas& c) {
    // The lock sits at the right end, clear of the day's label.
    c.Fill(RoundRect({76, 28}, {64, 22}, 14), Color::Hex(0xA9B1BC));
    c.Fill(RoundRect({126, 31}, {8, 7}, 2), kWhite);
    c.Fill(Stroke(ArcPoints({126, 24}, {5, 6}, 180, 360, 8), 2.5f), kWhite);
  }));
  out.push_back(Make("UI_SignIn_Gained", 152, 192, [](Canvas& c) {
    // This veil has the same canvas size and rectangle as the sign-in cards, so it lines up when
    // laid over one. The tick comes after it and stays bright.
    c.Fill(RoundRect({76, 96}, {64, 84}, 18), Color{0, 0, 0, 0.35f});
    Color green = Color::Hex(0x4CD964);
    c.Shaded(Circle({76, 96}, 30), green, OutlineOf(green), 3);
    c.Fill(Stroke({{62, 96}, {72, 106}, {92, 84}}, 7), kWhite);
  }));
  // The random map choice, in the size of a map picture: two tumbling dice.
  out.push_back(Make("UI_RandomMap", 240, 144, [](Canvas& c) {
    c.Outlined(RoundRect({120, 72}, {116, 68}, 16),
               Paint::Linear(Color::Hex(0x9B6BFF), {0, 0}, Color::Hex(0x5B2FC2), {0, 144}),
               Color::Hex(0x3E1F8A), 4);
    // Capturing the canvas by reference is fine here, as the helper is used only while this recipe
    // paints.
    auto die = [&c](Vec2 center, float turn, std::vector<Vec2> pips) {
      Color face = Color::Hex(0xFFFDF5);
      c.DropShadow(Rotated(RoundRect(center, {30, 30}, 9), center, turn), 3, 3, 0.3f);
      c.Shaded(Rotated(RoundRect(center, {30, 30}, 9), center, turn), face, OutlineOf(face), 3);
      // Pips are given as offsets on an upright die and turned about the die's centre by the same
      // angle as its face, so they keep their places on it.
      for (Vec2 p : pips)
        c.Fill(Rotated(Circle(center + p, 5.5f), center, turn), Color::Hex(0x3E1F8A));
    };
    die({84, 76}, -14, {{-14, -14}, {14, 14}, {0, 0}});
    die({156, 68}, 18, {{-14, -14}, {14, -14}, {-14, 14}, {14, 14}});
  }));
  out.push_back(Make("UI_Gift", 96, 96, [](Canvas& c) {
    Color box = Color::Hex(0xFF4D5E);
    c.Shaded(RoundRect({48, 60}, {30, 26}, 5), box, OutlineOf(box), 3);
    c.Shaded(RoundRect({48, 36}, {36, 9}, 4), box.Lighter(0.1f), OutlineOf(box), 3);
    // The ribbon runs from y 29 to 87, across both lid and box, so it has to follow them. The two
    // loops are painted last.
    c.Fill(RoundRect({48, 58}, {6, 29}, 0), kGold);
    c.Outlined(Ellipse({38, 20}, {10, 7}), Paint::Solid(kGold), OutlineOf(kGold), 2);
    c.Outlined(Ellipse({58, 20}, {10, 7}), Paint::Solid(kGold), OutlineOf(kGold), 2);
  }));
  return out;
}

RecipeGroup Controls() {
  RecipeGroup out;
  out.push_back(Make("UI_Stick_Base", 256, 256, [](Canvas& c) {
    c.Fill(Circle({128, 128}, 120), Color{0, 0, 0, 0.22f});
    c.Fill(Subtract(Circle({128, 128}, 122), Circle({128, 128}, 112)), Color{1, 1, 1, 0.7f});
    // One arrow is described at the top and turned about the centre in quarter turns. Its tip is
    // 108 from the centre, just inside the ring that starts at 112.
    for (float turn : {0.f, 90.f, 180.f, 270.f})
      c.Fill(Rotated(Polygon({{128, 20}, {140, 34}, {116, 34}}), {128, 128}, turn),
             Color{1, 1, 1, 0.75f});
  }));
  out.push_back(Make("UI_Stick_Knob", 112, 112, [](Canvas& c) {
    c.Shaded(Circle({56, 56}, 48), Color{0.97f, 0.97f, 1, 0.95f}, Color{0.3f, 0.35f, 0.5f, 0.6f},
             3);
    c.Highlight(Circle({56, 56}, 48), 0.6f);
  }));
  out.push_back(Make("UI_Attack_Button", 176, 176, [](Canvas& c) {
    Color red = Color::Hex(0xFF4D5E);
    c.Fill(Circle({88, 90}, 78), OutlineOf(red).WithAlpha(0.8f));
    c.Shaded(Circle({88, 86}, 78), red, OutlineOf(red), 3);
    c.Highlight(Circle({88, 86}, 78), 0.35f);
    // Blade, guard and grip are laid out upright and turned by 40 degrees about the same point,
    // (88, 86). Give a new part that pivot and angle too, or it will come away from the knife.
    Shape blade =
        Rotated(Polygon({{88, 30}, {100, 52}, {98, 112}, {78, 112}, {76, 52}}), {88, 86}, 40);
    c.Outlined(blade, Paint::Solid(kWhite), OutlineOf(red), 3);
    c.Fill(Rotated(RoundRect({88, 118}, {20, 5}, 3), {88, 86}, 40), kGold);
    c.Fill(Rotated(RoundRect({88, 134}, {6, 12}, 3), {88, 86}, 40), kGold.Darker(0.3f));
  }));
  out.push_back(
      Make("UI_Marker", 56, 56, [](Canvas& c) {  // points right, along the marker's own right axis
        c.Outlined(Polygon({{52, 28}, {14, 8}, {24, 28}, {14, 48}}), Paint::Solid(kWhite),
                   Color{0, 0, 0, 0.6f}, 3);
      }));
  return out;
}

RecipeGroup Pickups() {
  RecipeGroup out{CoinPicture("UI_Coin", 64),
                  CoinPicture("UI_Coin_Small", 32),
                  LockPicture(),
                  StarPicture("UI_Star_Yellow", kGold),
                  StarPicture("UI_Star_Grey", Color::Hex(0xC9CED6)),
                  CrownPicture()};
  out.push_back(Make("UI_Coin_Pile", 128, 96, [](Canvas& c) {
    Color line = OutlineOf(kGold);
    // The coins are listed from the bottom row up, so each later coin overlaps those under it.
    for (Vec2 at :
         {Vec2{40, 66}, Vec2{88, 66}, Vec2{64, 60}, Vec2{52, 40}, Vec2{78, 40}, Vec2{64, 22}}) {
      c.Shaded(Circle(at, 20), kGold, line, 2.5f);
      c.Fill(Star(at, 9, 4, 5), kGold.Lighter(0.45f));
    }
  }));
  out.push_back(Make("Ad_Pic_0", 64, 48, [](Canvas& c) {  // the video offer mark
    Color red = Color::Hex(0xFF4D5E);
    c.Shaded(RoundRect({32, 24}, {28, 20}, 8), red, OutlineOf(red), 2.5f);
    c.Fill(Polygon({{26, 13}, {42, 24}, {26, 35}}), kWhite);
  }));
  out.push_back(Make("Upper_Pic", 48, 48, [](Canvas& c) {
    Color green = Color::Hex(0x4CD964);
    c.Outlined(Polygon({{24, 4}, {44, 24}, {32, 24}, {32, 44}, {16, 44}, {16, 24}, {4, 24}}),
               Paint::Solid(green), OutlineOf(green), 2.5f);
  }));
  out.push_back(Make("AddLength_Pic", 96, 96, [](Canvas& c) {  // a chain
    Color steel = Color::Hex(0xDDE6F0);
    for (int i = 0; i < 4; ++i) {
      // Each link moves 17 right and 17 up, about 24 along the diagonal, while a link is 28 long,
      // so neighbours overlap by about 4 and read as a chain.
      Vec2 at{22.f + float(i) * 17.f, 74.f - float(i) * 17.f};
      Shape link = Rotated(Subtract(Ellipse(at, {14, 8}), Ellipse(at, {8, 3})), at, -45);
      c.Outlined(link, Paint::Solid(steel), kInk, 2.5f);
    }
  }));
  out.push_back(Make("AddKnife_Pic", 96, 96, [](Canvas& c) {  // a fan of knives
    // The pivot at (48, 84) lies below the blades, near the end of the handles, which is what
    // spreads the tips into a fan. Each handle turns with its blade, and the last knife lies on
    // top.
    for (float turn : {-30.f, 0.f, 30.f}) {
      Shape blade =
          Rotated(Polygon({{48, 6}, {56, 20}, {55, 56}, {41, 56}, {40, 20}}), {48, 84}, turn);
      c.Outlined(blade, Paint::Linear(kWhite, {40, 0}, Color::Hex(0x9AA6B8), {56, 0}), kInk, 2.5f);
      c.Outlined(Rotated(RoundRect({48, 70}, {5, 12}, 3), {48, 84}, turn),
                 Paint::Solid(Color::Hex(0xFF9F1C)), kInk, 2);
    }
  }));
  return out;
}

RecipeGroup Particles() {
  RecipeGroup out;
  out.push_back(Make("White", 8, 8, [](Canvas& c) {
    // The rectangle is larger than the 8 by 8 canvas on purpose: its edges fall outside, so all
    // pixels, corners included, are solid white and the sprite can be stretched without a soft
    // border.
    c.Fill(RoundRect({4, 4}, {6, 6}, 0), kWhite);
  }));
  // The world's background, stretched far beyond its own size.
  out.push_back(Make("Backdrop", 8, 8, [](Canvas& c) {
    c.Fill(RoundRect({4, 4}, {6, 6}, 0), kWhite);
  }));
  out.push_back(Make("Particle_Dot", 32, 32, [](Canvas& c) {
    // The gradient ends at the circle's own radius with alpha 0, so the dot fades out before its
    // edge would show.
    c.Fill(Circle({16, 16}, 15), Paint::Radial(kWhite, {16, 16}, Color{1, 1, 1, 0}, 15));
  }));
  out.push_back(Make("Particle_Star", 32, 32, [](Canvas& c) {
    c.Fill(Star({16, 17}, 15, 6, 5), kWhite);
  }));
  out.push_back(Make("Particle_Sand", 16, 16, [](Canvas& c) {
    c.Fill(Circle({8, 8}, 7),
           Paint::Radial(Color::Hex(0xF2D49B), {8, 8}, Color::Hex(0xE0B872, 0), 7));
  }));
  out.push_back(Make("Shadow", 96, 48, [](Canvas& c) {
    c.Fill(Ellipse({48, 24}, {46, 22}),
           Paint::Radial(Color{0, 0, 0, 0.45f}, {48, 24}, Color{0, 0, 0, 0}, 46));
  }));
  return out;
}

}  // namespace

// Derived from the swatches once and kept, so the names match the suffixes Buttons uses, in the
// same order.
const std::vector<std::string>& ButtonColorNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Swatch& s : ButtonSwatches()) out.push_back(s.name);
    return out;
  }();
  return names;
}

// Returns the groups in a fixed order: icons with pickups, particles and controls, then buttons,
// panels, sign-in pictures, and last the badges with ranks, banners and logos.
std::vector<RecipeGroup> InterfaceArt() {
  RecipeGroup icons = StripIcons();
  // The elements of a braced list are const, so taking each group by value gives a copy whose
  // recipes can be moved out.
  for (RecipeGroup more : {Pickups(), Particles(), Controls()})
    for (SpriteRecipe& s : more) icons.push_back(std::move(s));
  RecipeGroup badges;
  // Level badges count from 1, since the number is both the sprite name and the text on it; tiers
  // and banners count from 0 because they index colour tables.
  for (int level = 1; level <= kLevelBadges; ++level) badges.push_back(LevelBadge(level));
  for (int tier = 0; tier < kRankTiers; ++tier) badges.push_back(RankIcon(tier));
  for (int k = 0; k < kKillHints; ++k) badges.push_back(KillHintBanner(k));
  badges.push_back(Logo(false));
  badges.push_back(Logo(true));
  return {std::move(icons), Buttons(), Panels(), SignInPictures(), std::move(badges)};
}

}  // namespace artgen
