/*
 * Builds the description of each fighter from a seed and an index, then paints faces, balls and
 * knives from it. MakeLook picks colours and parts by index arithmetic plus a few seeded draws,
 * and special indices then overwrite part of the result. The drawing functions only read the Look,
 * so its pictures match across expressions. DrawFace runs its helpers from back to front on one
 * canvas, and that call order decides what covers what. Face parts use literal pixel positions for
 * a 128 pixel picture, so changing kFaceSize or kFaceRadius alone would pull parts and body apart.
 */
#include "Looks.h"

#include <cmath>

#include "Canvas.h"
#include "Random.h"

namespace artgen {
namespace {

// The body circle spans 20 to 108 on both axes, which leaves a 20 pixel margin for ears, horns and
// hats.
constexpr Vec2 kCenter{kFaceSize / 2.f, kFaceSize / 2.f};
constexpr float kOutline = 3.5f;
const Color kInk = Color::Hex(0x24202E);
const Color kMouth = Color::Hex(0x7A1F2B);
const Color kTongue = Color::Hex(0xF27A8A);
const Color kBlush = Color::Hex(0xFF7F9A, 0.45f);
const Color kBone = Color::Hex(0xF4E6C8);
const Color kGold = Color::Hex(0xFFD23F);
const Color kSteel = Color::Hex(0xC9D2DC);

// Derives the line colour from the fill, so a part keeps an outline of its own hue instead of
// plain ink.
Color OutlineFor(Color body) {
  return Mix(body.Darker(0.62f), kInk, 0.45f);
}

// The one body circle that DrawFace paints and that markings and the headband are clipped to. All
// of them must use the same shape to line up.
Shape Body() {
  return Circle(kCenter, kFaceRadius);
}

// The two eyes mirror each other about x = 64 (128 - 48 = 80). Brows, glasses and all eye styles
// take their place from here, so moving an eye moves them too.
Vec2 EyePosition(bool right) {
  return {right ? 80.f : 48.f, 58.f};
}

// Reflects across the vertical centre line: x = 30 becomes 98. Paired parts are written for the
// left side only and reflected for the right.
Vec2 Mirror(Vec2 p) {
  return {kFaceSize - p.x, p.y};
}

// Points keep their order, so a reflected outline runs round in the opposite direction.
std::vector<Vec2> Mirrored(const std::vector<Vec2>& points) {
  std::vector<Vec2> out;
  for (Vec2 p : points) out.push_back(Mirror(p));
  return out;
}

// ---- the look table -------------------------------------------------------

const Color kBugColors[] = {Color::Hex(0x7BC043), Color::Hex(0xA0D22E), Color::Hex(0x4FA36B),
                            Color::Hex(0xC9A227), Color::Hex(0x9B6BD3), Color::Hex(0x8A6A4F),
                            Color::Hex(0xE07B39), Color::Hex(0x3FA7A3)};

// Sets the six choices a special look fixes. Blush and blade are left alone, so special looks keep
// the values MakeLook gave them.
void Dress(Look& l, Headwear h, Eyes e, Marking m, Extra x, BallDesign b, int family) {
  l.headwear = h, l.eyes = e, l.marking = m, l.extra = x, l.ball = b, l.soundFamily = family;
}

// Replaces the kind, colours and parts of a look whose index has a fixed role. The indices tested
// here must agree with IsSpecial, since MakeLook calls this only for those. The outline is not set
// here because MakeLook derives it from the body colour afterwards.
void MakeSpecial(Look& l) {
  auto paint = [&](uint32_t body, uint32_t accent) {
    l.body = Color::Hex(body);
    l.accent = Color::Hex(accent);
  };
  if (l.index == 40) {
    l.kind = "grunt";
    paint(0x8C9BB0, 0x5B6B82);
    Dress(l, Headwear::Helmet, Eyes::Dot, Marking::Plain, Extra::None, BallDesign::Band, 5);
  } else if (l.index == 41) {
    l.kind = "boss";
    paint(0xE0453A, 0x3A2430);
    Dress(l, Headwear::Horns, Eyes::Oval, Marking::Mask, Extra::Mustache, BallDesign::Spikes, 5);
  } else if (l.index == 42) {
    l.kind = "super";
    paint(0xF2B630, 0xFFF1B8);
    Dress(l, Headwear::Crown, Eyes::Sparkle, Marking::Belly, Extra::None, BallDesign::Star, 5);
  } else if (l.index >= 43 && l.index <= 58) {
    // Sixteen bugs share eight colours. Indices 45 and 53 give k = 2 and k = 10: both get colour
    // 2, the band and the spiked ball, but the first wears antennae and the second mandibles.
    int k = l.index - 43;
    l.kind = "bug";
    l.body = kBugColors[k % 8];
    l.accent = l.body.Darker(0.35f);
    Dress(l, k < 8 ? Headwear::Antenna : Headwear::None, Eyes::Compound,
          k % 2 ? Marking::Spots : Marking::Band, k < 8 ? Extra::None : Extra::Mandibles,
          k % 2 ? BallDesign::Dots : BallDesign::Spikes, 4);
  } else if (l.index == 71) {
    l.kind = "robot";
    paint(0xB8C4D0, 0x3FD1FF);
    Dress(l, Headwear::Bolt, Eyes::Big, Marking::Band, Extra::None, BallDesign::Ring, 2);
  } else if (l.index == 74) {
    l.kind = "hero";
    paint(0xEAF2FF, 0x3A7BFF);
    Dress(l, Headwear::Visor, Eyes::Sparkle, Marking::Mask, Extra::Headband, BallDesign::Ring, 1);
  }
}

// An index added to MakeSpecial but not here would stay an ordinary fighter.
bool IsSpecial(int index) {
  return (index >= 40 && index <= 58) || index == 71 || index == 74;
}

// ---- face parts -----------------------------------------------------------

void Part(Canvas& c, const Shape& s, Color fill, Color outline, float width = kOutline) {
  c.Shaded(s, fill, outline, width);
}

// Parts that sit behind the head. They are painted before the body, which then hides their lower
// ends: a bear ear reaches from 34 to 62 pixels from the centre, and the body covers the first 44.
void BackHeadwear(Canvas& c, const Look& l) {
  Color line = l.outline;
  switch (l.headwear) {
    case Headwear::Cat:
      for (bool right : {false, true}) {
        std::vector<Vec2> ear{{28, 46}, {32, 8}, {60, 26}}, inner{{34, 38}, {36, 18}, {52, 28}};
        Part(c, Polygon(right ? Mirrored(ear) : ear), l.body, line);
        c.Fill(Polygon(right ? Mirrored(inner) : inner), kTongue.Lighter(0.2f));
      }
      break;
    case Headwear::Bear:
      for (bool right : {false, true}) {
        Vec2 at = right ? Mirror({30, 30}) : Vec2{30, 30};
        Part(c, Circle(at, 14), l.body, line);
        c.Fill(Circle(at, 7), l.accent.Lighter(0.3f));
      }
      break;
    case Headwear::Bunny:
      for (bool right : {false, true}) {
        Vec2 at = right ? Mirror({48, 25}) : Vec2{48, 25};
        // Only the ear's centre is mirrored, so the tilt has to change sign by hand.
        float turn = right ? 12.f : -12.f;
        Part(c, Rotated(Ellipse(at, {9, 21}), at, turn), l.body, line);
        // The inner ear is moved down first and then turned about the outer ear's centre, which
        // keeps it on the tilted axis.
        c.Fill(Rotated(Ellipse(at + Vec2{0, 3}, {4.5f, 14}), at, turn), kTongue.Lighter(0.25f));
      }
      break;
    case Headwear::Horns:
      for (bool right : {false, true}) {
        std::vector<Vec2> horn{{36, 36}, {22, 4}, {30, 6}, {52, 26}};
        Part(c, Polygon(right ? Mirrored(horn) : horn),
             l.kind == "boss" ? Color::Hex(0x3A2A2A) : kBone, line, 3);
      }
      break;
    case Headwear::Antenna:
      for (bool right : {false, true}) {
        std::vector<Vec2> stalk{{54, 28}, {46, 12}, {38, 6}};
        // The stalk goes first so that the knob covers its end at (38, 6).
        c.Fill(Stroke(right ? Mirrored(stalk) : stalk, 3.5f), line);
        Part(c, Circle(right ? Mirror({38, 6}) : Vec2{38, 6}, 5), l.accent.Lighter(0.2f), line, 2);
      }
      break;
    default:
      break;
  }
}

// Parts that sit on top of the head, painted after the face. Each headwear is handled either here
// or in BackHeadwear; both skip the other's values through their default case.
void FrontHeadwear(Canvas& c, const Look& l) {
  Color line = l.outline;
  switch (l.headwear) {
    case Headwear::Sprout: {
      Color leaf = Color::Hex(0x5CC45C);
      c.Fill(Stroke({{64, 22}, {64, 10}}, 3), OutlineFor(leaf));
      Part(c, Rotated(Ellipse({55, 10}, {9, 5}), {55, 10}, -25), leaf, OutlineFor(leaf), 2.5f);
      Part(c, Rotated(Ellipse({73, 8}, {9, 5}), {73, 8}, 25), leaf, OutlineFor(leaf), 2.5f);
      break;
    }
    case Headwear::Tuft:
      Part(c, Polygon({{48, 28}, {52, 8}, {60, 22}, {66, 2}, {70, 22}, {80, 8}, {80, 28}}),
           l.accent, line, 3);
      break;
    case Headwear::Crown: {
      Part(c, Polygon({{36, 28}, {38, 6}, {51, 17}, {64, 3}, {77, 17}, {90, 6}, {92, 28}}), kGold,
           OutlineFor(kGold), 3);
      c.Fill(Circle({64, 20}, 4.5f), Color::Hex(0xE8384F));
      c.Fill(Circle({46, 22}, 3), Color::Hex(0x39B7FF));
      c.Fill(Circle({82, 22}, 3), Color::Hex(0x39B7FF));
      break;
    }
    case Headwear::Helmet: {
      // The cap is a circle 3 pixels larger than the body, cut off below y = 48, so it overlaps
      // the body's edge all round the top.
      Shape cap = Intersect(Circle(kCenter, kFaceRadius + 3), RoundRect({64, 24}, {52, 24}, 0));
      Part(c, cap, kSteel.Darker(0.15f), OutlineFor(kSteel), 3);
      // The rim is a dark stroke 5 wide with a steel stroke 2 wide over it, leaving a 1.5 pixel
      // border on each side.
      c.Fill(Stroke({{18, 46}, {110, 46}}, 5), OutlineFor(kSteel));
      c.Fill(Stroke({{22, 46}, {106, 46}}, 2), kSteel);
      for (float x : {40.f, 64.f, 88.f}) c.Fill(Circle({x, 34}, 2.5f), kSteel.Lighter(0.4f));
      break;
    }
    case Headwear::Visor: {
      // Angles grow clockwise on screen because y points down, so 195 to 345 passes over the top
      // of the head. The accent arc is thinner and one degree shorter at each end, so the dark
      // line shows all round it.
      c.Fill(Stroke(ArcPoints(kCenter, {kFaceRadius + 4, kFaceRadius + 4}, 195, 345), 7), line);
      c.Fill(Stroke(ArcPoints(kCenter, {kFaceRadius + 4, kFaceRadius + 4}, 196, 344), 3.5f),
             l.accent);
      for (bool right : {false, true})
        Part(c, RoundRect(right ? Mirror({18, 62}) : Vec2{18, 62}, {7, 12}, 5), l.accent, line, 3);
      break;
    }
    case Headwear::Bolt:
      c.Fill(Stroke({{64, 22}, {64, 8}}, 3.5f), line);
      Part(c, Circle({64, 7}, 5.5f), Color::Hex(0xFF4D5E), line, 2.5f);
      for (bool right : {false, true})
        Part(c, Circle(right ? Mirror({19, 64}) : Vec2{19, 64}, 6), kSteel, line, 2.5f);
      break;
    default:
      break;
  }
}

void Markings(Canvas& c, const Look& l) {
  // Clipping to a body shrunk by half a pixel keeps markings from spilling over its edge.
  Shape body = Grow(Body(), -0.5f);
  switch (l.marking) {
    case Marking::Belly:
      c.Fill(Intersect(body, Ellipse({64, 94}, {30, 22})), l.accent.Lighter(0.35f));
      break;
    case Marking::Spots:
      for (int i = 0; i < 4; ++i) {
        // Spot angles and sizes come from the index, not from a random draw, so they stay put in
        // every expression. Index 2 puts its spots at 74, 171, 268 and 365 degrees with radii 9,
        // 5, 7 and 9. The factor turns degrees into radians.
        float angle = float(l.index * 37 + i * 97) * 0.0174533f;
        Vec2 at = kCenter + Vec2{std::cos(angle), std::sin(angle)} * (kFaceRadius * 0.7f);
        c.Fill(Intersect(body, Circle(at, 5.f + float((l.index + i) % 3) * 2.f)), l.accent);
      }
      break;
    case Marking::Band:
      // The rectangle reaches 60 pixels to each side, wider than the body, so the clip shapes its
      // ends. It covers y = 28 to 40.
      c.Fill(Intersect(body, RoundRect({64, 34}, {60, 6}, 0)), l.accent);
      break;
    case Marking::Mask:
      // Covers y = 46 to 70, around the eye line at 58. The slight transparency lets the body
      // shading show through.
      c.Fill(Intersect(body, RoundRect({64, 58}, {60, 12}, 10)), l.accent.WithAlpha(0.85f));
      break;
    case Marking::TwoTone:
      c.Fill(Intersect(body, RoundRect({64, 30}, {60, 18}, 0)), l.accent);
      break;
    case Marking::Plain:
      break;
  }
}

// ---- eyes -----------------------------------------------------------------

void Glint(Canvas& c, Vec2 eye, float size) {
  // The offset goes up and left for both eyes rather than being mirrored, so the light seems to
  // come from one side.
  c.Fill(Circle(eye + Vec2{-size * 0.9f, -size * 1.1f}, size), Color{1, 1, 1, 0.95f});
}

// Draws the look's own eye style. Compound is reached only through MakeSpecial, because MakeLook
// picks among the first four styles.
void OpenEye(Canvas& c, const Look& l, Vec2 at) {
  switch (l.eyes) {
    case Eyes::Dot:
      c.Fill(Ellipse(at, {5, 6.5f}), kInk);
      Glint(c, at, 1.7f);
      break;
    case Eyes::Big:
      c.Outlined(Ellipse(at, {9, 10}), Paint::Solid({1, 1, 1, 1}), kInk, 2);
      c.Fill(Circle(at + Vec2{1, 1}, 5), kInk);
      Glint(c, at + Vec2{1, 1}, 1.8f);
      break;
    case Eyes::Oval:
      c.Fill(Ellipse(at, {4.5f, 8}), kInk);
      Glint(c, at, 1.6f);
      break;
    case Eyes::Sparkle:
      c.Fill(Ellipse(at, {7.5f, 9}),
             Paint::Linear(kInk, at - Vec2{0, 9}, Mix(kInk, l.accent, 0.6f), at + Vec2{0, 9}));
      Glint(c, at, 2.6f);
      c.Fill(Circle(at + Vec2{2.5f, 3.5f}, 1.2f), Color{1, 1, 1, 0.9f});
      break;
    case Eyes::Compound:
      c.Fill(Ellipse(at, {10, 11}),
             Paint::Radial(Mix(kInk, l.accent, 0.5f), at + Vec2{2, 3}, kInk, 11));
      Glint(c, at, 2.4f);
      c.Fill(Circle(at + Vec2{3, -1}, 1.3f), Color{1, 1, 1, 0.8f});
      c.Fill(Circle(at + Vec2{-1, 4}, 1.1f), Color{1, 1, 1, 0.7f});
      break;
  }
}

// Both forms are arcs with y pointing down. Smiling uses the upper part of an ellipse centred 4
// pixels lower, which gives an arch; otherwise the lower part of a higher ellipse gives a drooping
// lid.
void ClosedEye(Canvas& c, Vec2 at, bool smiling) {
  if (smiling)
    c.Fill(Stroke(ArcPoints(at + Vec2{0, 4}, {7, 6}, 200, 340, 12), 3.5f), kInk);
  else
    c.Fill(Stroke(ArcPoints(at - Vec2{0, 3}, {7, 5}, 20, 160, 12), 3), kInk);
}

void SpiralEye(Canvas& c, Vec2 at, bool right) {
  std::vector<Vec2> points;
  for (int i = 0; i <= 40; ++i) {
    float t = float(i) / 40.f;
    // 12.566 is two full turns, while the radius grows from 1 to 8. Halfway, at i = 20, the line
    // has made one turn and is 4.5 pixels out. The sign makes the two eyes wind in opposite
    // directions.
    float angle = t * 12.566f * (right ? 1.f : -1.f);
    points.push_back(at + Vec2{std::cos(angle), std::sin(angle)} * (1.f + 7.f * t));
  }
  c.Fill(Stroke(points, 2.2f), kInk);
}

// The inner end is the lower one in both cases. Angry brows sit closer to the eye and drop 6
// pixels towards the nose, the others 4.
void Brows(Canvas& c, Color line, bool angry) {
  for (bool right : {false, true}) {
    Vec2 eye = EyePosition(right);
    float side = right ? 1.f : -1.f;
    Vec2 outer = eye + Vec2{side * 9, angry ? -14.f : -17.f};
    Vec2 inner = eye + Vec2{-side * 7, angry ? -8.f : -13.f};
    c.Fill(Stroke({outer, inner}, 3), line);
  }
}

// Only the default case, Wink and Angry show the look's own eyes; the other expressions replace
// them. Default and Tongue share the last case, as would any new expression without a case of its
// own.
void DrawEyes(Canvas& c, const Look& l, Expression e) {
  switch (e) {
    case Expression::Stun:
      SpiralEye(c, EyePosition(false), false);
      SpiralEye(c, EyePosition(true), true);
      break;
    case Expression::Scare:
      for (bool right : {false, true}) {
        Vec2 at = EyePosition(right);
        c.Outlined(Circle(at, 9.5f), Paint::Solid({1, 1, 1, 1}), kInk, 2);
        c.Fill(Circle(at + Vec2{0, 1}, 2.6f), kInk);
      }
      Brows(c, l.outline, false);
      break;
    case Expression::Happy:
      ClosedEye(c, EyePosition(false), true);
      ClosedEye(c, EyePosition(true), true);
      break;
    case Expression::Wink:
      OpenEye(c, l, EyePosition(false));
      ClosedEye(c, EyePosition(true), true);
      break;
    case Expression::Sleepy:
      ClosedEye(c, EyePosition(false), false);
      ClosedEye(c, EyePosition(true), false);
      break;
    case Expression::Angry:
      OpenEye(c, l, EyePosition(false));
      OpenEye(c, l, EyePosition(true));
      Brows(c, l.outline, true);
      break;
    case Expression::Surprised:
      for (bool right : {false, true}) {
        c.Fill(Circle(EyePosition(right), 6.5f), kInk);
        Glint(c, EyePosition(right), 2);
      }
      Brows(c, l.outline, false);
      break;
    default:
      OpenEye(c, l, EyePosition(false));
      OpenEye(c, l, EyePosition(true));
      break;
  }
}

// ---- mouths and extras ----------------------------------------------------

void Smile(Canvas& c, Vec2 center, float width) {
  // Traces the lower part of an ellipse 8 pixels high, so a centre at y = 74 puts the bottom of
  // the smile at 82.
  c.Fill(Stroke(ArcPoints(center, {width, 8}, 25, 155, 16), 3.2f), kInk);
}

void DrawMouth(Canvas& c, Expression e) {
  switch (e) {
    case Expression::Stun: {
      std::vector<Vec2> wave;
      for (int i = 0; i <= 24; ++i)
        wave.push_back({52.f + float(i), 84.f + 2.2f * std::sin(float(i) * 0.8f)});
      c.Fill(Stroke(wave, 3), kInk);
      break;
    }
    case Expression::Scare:
      c.Outlined(Ellipse({64, 86}, {6, 8}), Paint::Solid(kMouth), kInk, 2.5f);
      break;
    case Expression::Happy: {
      // The first point equals the arc's end at 180 degrees (64 - 15 = 49). Starting there makes
      // the edge to the arc's first point, at x = 79, the flat upper lip.
      std::vector<Vec2> mouth{{49, 76}};
      for (Vec2 p : ArcPoints({64, 76}, {15, 13}, 0, 180, 20)) mouth.push_back(p);
      Shape open = Polygon(mouth);
      c.Outlined(open, Paint::Solid(kMouth), kInk, 2.5f);
      // The tongue is centred on the mouth's lowest point, y = 89, so the clip keeps only its
      // upper part.
      c.Fill(Intersect(Polygon(mouth), Ellipse({64, 89}, {9, 6})), kTongue);
      break;
    }
    case Expression::Wink:
      Smile(c, {66, 74}, 11);
      break;
    case Expression::Tongue:
      // The tongue comes first so that the smile line runs across it.
      c.Outlined(Capsule({69, 82}, {70, 90}, 4.5f), Paint::Solid(kTongue), kInk, 2);
      Smile(c, {64, 74}, 11);
      break;
    case Expression::Sleepy:
      c.Fill(Subtract(Circle({64, 84}, 4.5f), Circle({64, 84}, 2)), kInk);
      break;
    case Expression::Angry:
      // Here the arc is the upper part of the ellipse, which turns the mouth down.
      c.Fill(Stroke(ArcPoints({64, 92}, {9, 6}, 210, 330, 12), 3.2f), kInk);
      break;
    case Expression::Surprised:
      c.Outlined(Ellipse({64, 85}, {4, 5}), Paint::Solid(kMouth), kInk, 2.2f);
      break;
    default:
      Smile(c, {64, 74}, 10);
      break;
  }
}

// Runs after the eyes and mouth, so glasses lie over the eyes and the mustache can overlap the
// mouth.
void DrawExtra(Canvas& c, const Look& l) {
  switch (l.extra) {
    case Extra::Glasses:
      for (bool right : {false, true}) {
        Vec2 at = EyePosition(right);
        c.Fill(Circle(at, 11), Color{1, 1, 1, 0.22f});
        // The ring spans radii 10.5 to 12.5 and so covers the rim of the lens, which ends at 11.
        c.Fill(Subtract(Circle(at, 12.5f), Circle(at, 10.5f)), kInk);
      }
      c.Fill(Stroke({{59, 56}, {64, 54}, {69, 56}}, 2.5f), kInk);
      break;
    case Extra::Headband:
      c.Fill(Intersect(Grow(Body(), -0.5f), RoundRect({64, 36}, {60, 5}, 2)), l.accent);
      c.Outlined(Polygon({{100, 34}, {116, 26}, {112, 40}}), Paint::Solid(l.accent), l.outline, 2);
      break;
    case Extra::Freckles:
      // The offsets are added after mirroring, so both cheeks carry the same pattern, not a
      // reflected one.
      for (bool right : {false, true})
        for (Vec2 d : {Vec2{-4, 0}, Vec2{2, -3}, Vec2{3, 3}})
          c.Fill(Circle((right ? Mirror({38, 72}) : Vec2{38, 72}) + d, 1.4f), l.body.Darker(0.4f));
      break;
    case Extra::Mustache:
      for (bool right : {false, true}) {
        Vec2 at = right ? Mirror({55, 72}) : Vec2{55, 72};
        c.Fill(Rotated(Ellipse(at, {9, 4}), at, right ? -15.f : 15.f), kInk);
      }
      break;
    case Extra::Bow: {
      Color bow = Color::Hex(0xFF5C8A);
      c.Outlined(Polygon({{92, 20}, {80, 10}, {80, 30}}), Paint::Solid(bow), OutlineFor(bow), 2);
      c.Outlined(Polygon({{92, 20}, {104, 10}, {104, 30}}), Paint::Solid(bow), OutlineFor(bow), 2);
      c.Outlined(Circle({92, 20}, 4), Paint::Solid(bow.Lighter(0.2f)), OutlineFor(bow), 2);
      break;
    }
    case Extra::Mandibles:
      for (bool right : {false, true}) {
        std::vector<Vec2> fang{{56, 96}, {52, 110}, {60, 102}};
        c.Outlined(Polygon(right ? Mirrored(fang) : fang), Paint::Solid(kBone), l.outline, 2);
      }
      break;
    case Extra::None:
      break;
  }
}

// Painted last, over any headwear. These marks depend on the expression alone, so they look the
// same on all fighters.
void DrawDecoration(Canvas& c, Expression e) {
  switch (e) {
    case Expression::Stun:
      for (Vec2 at : {Vec2{36, 22}, Vec2{64, 12}, Vec2{92, 22}})
        c.Outlined(Star(at, 8, 3.5f, 5), Paint::Solid(kGold), OutlineFor(kGold), 1.5f);
      break;
    case Expression::Scare: {
      Color drop = Color::Hex(0x8FD8FF);
      Shape tear = Union(Circle({100, 46}, 6), Polygon({{94.5f, 44}, {100, 30}, {105.5f, 44}}));
      c.Outlined(tear, Paint::Solid(drop), OutlineFor(drop), 2);
      for (float x : {54.f, 64.f, 74.f})
        c.Fill(Stroke({{x, 28}, {x, 38}}, 2.5f), Color::Hex(0x5A6BFF, 0.55f));
      break;
    }
    case Expression::Sleepy: {
      Color z = Color::Hex(0x4A5BD8);
      c.Fill(Stroke({{92, 24}, {102, 24}, {92, 34}, {102, 34}}, 2.5f), z);
      c.Fill(Stroke({{106, 10}, {113, 10}, {106, 17}, {113, 17}}, 2), z);
      break;
    }
    case Expression::Angry: {
      Color vein = Color::Hex(0xE8384F);
      // One short arc is turned in quarter steps about (96, 34), giving four matching strokes
      // round that point.
      for (float turn : {0.f, 90.f, 180.f, 270.f})
        c.Fill(Rotated(Stroke(ArcPoints({92, 30}, {5, 5}, 200, 250, 6), 2.5f), {96, 34}, turn),
               vein);
      break;
    }
    default:
      break;
  }
}

// ---- balls and knives -----------------------------------------------------

// Ball pictures stay light and grey: the game tints them with the look's
// mark colour.
void BallBody(Canvas& c, Vec2 center, float radius, float base) {
  // The same value goes into red, green and blue to keep the ball free of any hue of its own
  // before tinting.
  Shape ball = Circle(center, radius);
  c.Shaded(ball, Color{base, base, base, 1}, Color{0.22f, 0.22f, 0.25f, 1}, 3);
}

}  // namespace

// The result depends on seed and index alone, so one look can be made without the others. The
// per-look stream feeds blush and line widths; the other two streams are the same for every index
// and shift the whole set. Reordering the draws from rnd would change existing looks.
Look MakeLook(uint64_t seed, int index) {
  Random rnd = Random::For(seed, "look" + std::to_string(index));
  uint64_t shift = Random::For(seed, "look-features").Next();
  float hueStart = Random::For(seed, "look-palette").Unit();
  Look l;
  l.index = index;
  l.kind = "fighter";
  // Steps of the golden ratio keep neighbouring hues far apart. The sum is not wrapped here: index
  // 10 adds 6.18, so Hsv has to accept hues above 1.
  float hue = hueStart + float(index) * 0.618034f;
  // Saturation takes five levels from 0.5 to 0.85 and value four from 0.82 to 0.97. Index 3 gives
  // 0.5875 and 0.87.
  float saturation = 0.5f + 0.35f * float((index * 7) % 5) / 4.f;
  float value = 0.82f + 0.15f * float((index * 3) % 4) / 3.f;
  l.body = Color::Hsv(hue, saturation, value);
  // Odd indices get an accent from the opposite side of the colour wheel, even ones a close
  // neighbour of the body hue.
  l.accent = Color::Hsv(hue + (index % 2 ? 0.5f : 0.08f), saturation * 0.9f, value * 0.85f);
  static const Headwear kHeadwear[] = {Headwear::None,  Headwear::Cat,     Headwear::Bear,
                                       Headwear::Bunny, Headwear::Antenna, Headwear::Sprout,
                                       Headwear::Tuft,  Headwear::Horns};
  // Eight looks in a row get eight different headwears. Crown, Helmet, Visor and Bolt are missing
  // from the table, which reserves them for special looks.
  l.headwear = kHeadwear[(uint64_t(index) + shift) % 8];
  // Eyes move on once per eight looks, just as the headwear starts over: 3 and 11 share headwear
  // but not eyes. The casts rely on enum order, and the modulus of 4 leaves out Compound, which
  // must stay last.
  l.eyes = Eyes((uint64_t(index / 8) + (shift >> 8)) % 4);
  l.marking = Marking((uint64_t(index) * 3 + (shift >> 16)) % 6);
  // Since 5 and 6 share no factor, six looks in a row get six different extras. Mandibles, the
  // seventh value, is left to the bugs.
  l.extra = Extra((uint64_t(index) * 5 + (shift >> 24)) % 6);
  l.blush = rnd.Chance(0.5f);
  l.ball = BallDesign(uint64_t(index + 3) % 7);
  l.blade = Blade(uint64_t(index / 2 + (shift >> 32)) % 4);
  l.soundFamily = index % 4;
  // Must follow the ordinary picks, or they would overwrite the special ones, and precede the
  // outline, which is taken from the final body colour.
  if (IsSpecial(index)) MakeSpecial(l);
  l.outline = OutlineFor(l.body);
  static const char* kLines[] = {"Unit_Line", "Unit_Line_Rope", "Unit_Line_Beads"};
  l.lineMaterial = kLines[index % 3];
  l.lineWidthStart = rnd.Range(0.2f, 0.28f);
  l.lineWidthEnd = rnd.Range(0.1f, 0.14f);
  static const Expression kExtras[] = {Expression::Wink, Expression::Tongue, Expression::Sleepy,
                                       Expression::Angry, Expression::Surprised};
  int first = index % 5;
  // The step from first is 1 to 4, so the two extras are never the same. Index 7 gives first = 2
  // (Sleepy) and second = (2 + 1 + 1) % 5 = 4 (Surprised).
  int second = (first + 1 + (index / 5) % 4) % 5;
  // The first four positions match the enum values; the last two need not. For index 7, position 4
  // holds Sleepy, whose enum value is 6.
  l.expressions = {Expression::Default, Expression::Stun, Expression::Scare,
                   Expression::Happy,   kExtras[first],   kExtras[second]};
  return l;
}

// Each look sits at the position of its own index.
std::vector<Look> MakeLooks(uint64_t seed) {
  std::vector<Look> looks;
  for (int i = 0; i < kLookCount; ++i) looks.push_back(MakeLook(seed, i));
  return looks;
}

Image DrawFace(const Look& look, Expression expression) {
  Canvas c(kFaceSize, kFaceSize);
  BackHeadwear(c, look);
  Shape body = Body();
  c.Shaded(body, look.body, look.outline, kOutline);
  Markings(c, look);
  // The highlight follows the markings so that the gloss lies over them, but comes before the eyes
  // and mouth, which stay clear of it.
  c.Highlight(body, 0.4f);
  // Happy faces get blush even when the look has none.
  if (look.blush || expression == Expression::Happy) {
    c.Fill(Ellipse({36, 74}, {7, 4.5f}), kBlush);
    c.Fill(Ellipse({92, 74}, {7, 4.5f}), kBlush);
  }
  DrawEyes(c, look, expression);
  DrawMouth(c, expression);
  DrawExtra(c, look);
  FrontHeadwear(c, look);
  DrawDecoration(c, expression);
  return c.Finish();
}

Image DrawBall(const Look& look) {
  Canvas c(64, 64);
  Vec2 center{32, 32};
  Color mark{0.62f, 0.62f, 0.66f, 1};
  // The spikes go under the ball. The star's inner radius of 21 is hidden by the 23 pixel body, so
  // only the tips show, reaching 31 of the 32 pixels available. The index turns the star, so
  // spiked balls differ.
  if (look.ball == BallDesign::Spikes)
    c.Outlined(Star(center, 31, 21, 10, float(look.index * 7)),
               Paint::Solid({0.78f, 0.78f, 0.8f, 1}), {0.22f, 0.22f, 0.25f, 1}, 2);
  BallBody(c, center, 23, 0.97f);
  Shape ball = Grow(Circle(center, 23), -0.5f);
  switch (look.ball) {
    case BallDesign::Band:
      c.Fill(Intersect(ball, RoundRect(center, {30, 5}, 0)), mark);
      break;
    case BallDesign::Star:
      c.Fill(Star(center, 13, 6, 5), mark);
      break;
    case BallDesign::Swirl: {
      std::vector<Vec2> spiral;
      for (int i = 0; i <= 48; ++i) {
        // The spiral makes 11 radians, about one and three quarter turns, and ends 18 pixels out.
        // With half the stroke added it stays inside the ball, so no clip is needed.
        float t = float(i) / 48.f;
        spiral.push_back(center + Vec2{std::cos(t * 11.f), std::sin(t * 11.f)} * (2.f + 16.f * t));
      }
      c.Fill(Stroke(spiral, 3.5f), mark);
      break;
    }
    case BallDesign::Dots:
      for (int i = 0; i < 5; ++i) {
        // 1.2566 is a fifth of a full turn; 0.3 tilts the ring of dots slightly.
        float angle = float(i) * 1.2566f + 0.3f;
        c.Fill(Circle(center + Vec2{std::cos(angle), std::sin(angle)} * 13.f, 3.6f), mark);
      }
      c.Fill(Circle(center, 4), mark);
      break;
    case BallDesign::Ring:
      c.Fill(Subtract(Circle(center, 16), Circle(center, 11)), mark);
      break;
    case BallDesign::Spikes:
      c.Fill(Circle(center, 7), mark);
      break;
    case BallDesign::Plain:
      break;
  }
  c.Highlight(Circle(center, 23), 0.55f);
  return c.Finish();
}

// Needs no Look. Its base grey is darker than that of DrawBall, 0.86 against 0.97.
Image DrawDefaultBall() {
  Canvas c(64, 64);
  Vec2 center{32, 32};
  BallBody(c, center, 23, 0.86f);
  c.Fill(Intersect(Grow(Circle(center, 23), -0.5f), RoundRect(center, {30, 4}, 0)),
         Color{0.6f, 0.6f, 0.64f, 1});
  for (float x : {18.f, 32.f, 46.f}) c.Fill(Circle({x, 32}, 2), Color{0.92f, 0.92f, 0.95f, 1});
  c.Highlight(Circle(center, 23), 0.55f);
  return c.Finish();
}

// Draws the knife point up: blade, then guard, grip and end piece downwards. Each blade style ends
// near y = 41, where the guard begins, so a new style has to stop there as well.
Image DrawKnife(const Look& look) {
  Canvas c(24, 64);
  Color edge{0.2f, 0.22f, 0.28f, 1};
  // The gradient runs across the blade from x = 6 to 18, light on the left and darker on the
  // right.
  Paint steel = Paint::Linear(Color::Hex(0xF4F8FF), {6, 0}, Color::Hex(0x9AA6B8), {18, 0});
  Color grip = look.accent;
  switch (look.blade) {
    case Blade::Dagger:
      c.Outlined(Polygon({{12, 2}, {19, 14}, {18, 41}, {6, 41}, {5, 14}}), steel, edge, 1.5f);
      c.Fill(Stroke({{12, 6}, {12, 38}}, 1.5f), Color{1, 1, 1, 0.8f});
      break;
    case Blade::Kunai:
      c.Outlined(Polygon({{12, 2}, {19, 26}, {12, 42}, {5, 26}}), steel, edge, 1.5f);
      c.Fill(Stroke({{12, 8}, {12, 36}}, 1.3f), Color{1, 1, 1, 0.75f});
      break;
    case Blade::Cleaver:
      c.Outlined(RoundRect({12, 22}, {9, 19}, 3), steel, edge, 1.5f);
      c.Fill(Stroke({{5, 6}, {5, 38}}, 1.5f), Color{1, 1, 1, 0.85f});
      c.Fill(Circle({15, 9}, 2), edge);
      break;
    case Blade::Slim:
      c.Outlined(Polygon({{12, 1}, {16, 9}, {15, 42}, {9, 42}, {9, 9}}), steel, edge, 1.5f);
      break;
  }
  c.Outlined(RoundRect({12, 44}, {10, 2.5f}, 2), Paint::Solid(grip.Darker(0.25f)), edge, 1.2f);
  c.Outlined(RoundRect({12, 53}, {3.5f, 7}, 2), Paint::Solid(grip), edge, 1.2f);
  c.Fill(Stroke({{9, 50}, {15, 52}}, 1), grip.Darker(0.35f));
  c.Fill(Stroke({{9, 55}, {15, 57}}, 1), grip.Darker(0.35f));
  // The kunai ends in an open ring instead of a knob. Centred at y = 61 with radius 3, it just
  // reaches the bottom of the 64 pixel picture.
  if (look.blade == Blade::Kunai)
    c.Fill(Subtract(Circle({12, 61}, 3), Circle({12, 61}, 1.5f)), edge);
  else
    c.Outlined(Circle({12, 61}, 2.2f), Paint::Solid(grip.Lighter(0.2f)), edge, 1.2f);
  return c.Finish();
}

std::string FaceSpriteName(int look, int face) {
  return "Unit_" + std::to_string(look) + "_Face_" + std::to_string(face);
}
std::string BallSpriteName(int look) {
  return "Unit_" + std::to_string(look) + "_Ball";
}
std::string KnifeSpriteName(int look) {
  return "Unit_" + std::to_string(look) + "_Knife";
}
std::string SoundClass(int family) {
  return "_" + std::to_string(family);
}

}  // namespace artgen
