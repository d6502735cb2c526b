/*
 * Turns signed distances to shapes into antialiased paint on a picture kSupersample times larger
 * than the result. The drawing methods end up in Cover, which walks the pixels around a shape's
 * bounds and blends the paint in by coverage. Later calls lie over earlier ones, so a shadow has
 * to be drawn before its body.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Where start and end coincide there is no direction or radius to measure, so t is 0 and the
// result is from.
Color Paint::At(Vec2 p) const {
  switch (kind) {
    case Kind::Solid:
      return from;
    case Kind::Linear: {
      Vec2 axis = end - start;
      float len2 = axis.x * axis.x + axis.y * axis.y;
      Vec2 d = p - start;
      float t = len2 > 0 ? (d.x * axis.x + d.y * axis.y) / len2 : 0.f;
      return Mix(from, to, std::clamp(t, 0.f, 1.f));
    }
    case Kind::Radial: {
      float radius = Length(end - start);
      float t = radius > 0 ? Length(p - start) / radius : 0.f;
      return Mix(from, to, std::clamp(t, 0.f, 1.f));
    }
  }
  return from;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), image_(width * kSupersample, height * kSupersample) {}

void Canvas::Cover(const Shape& shape, float softness, const Paint& paint) {
  const float s = float(kSupersample);
  float margin = softness + 1.f;
  int x0 = std::max(0, int(std::floor((shape.bounds.x0 - margin) * s)));
  int y0 = std::max(0, int(std::floor((shape.bounds.y0 - margin) * s)));
  int x1 = std::min(image_.width(), int(std::ceil((shape.bounds.x1 + margin) * s)));
  int y1 = std::min(image_.height(), int(std::ceil((shape.bounds.y1 + margin) * s)));
  // Edge width in final pixels: one supersample step, or the softness asked for.
  float edge = std::max(softness, 1.f / s);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Vec2 p{(float(x) + 0.5f) / s, (float(y) + 0.5f) / s};
      float d = shape.distance(p);
      // Negative distances are inside. The ramp is centred on the shape's edge: with edge 0.5, d =
      // -0.25 gives 1, d = 0 gives 0.5 and d = 0.25 gives 0.
      float coverage = std::clamp(0.5f - d / edge, 0.f, 1.f);
      if (coverage > 0) image_.Blend(x, y, paint.At(p), coverage);
    }
  }
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  Cover(shape, 0, paint);
}

void Canvas::Outlined(const Shape& shape, const Paint& paint, Color outline, float outlineWidth) {
  // The grown copy goes down first and the body covers its middle, so the outline lies outside the
  // shape.
  if (outlineWidth > 0) Fill(Grow(shape, outlineWidth), outline);
  Fill(shape, paint);
}

void Canvas::Shaded(const Shape& shape, Color base, Color outline, float outlineWidth) {
  const Box& b = shape.bounds;
  // For a 100 by 60 box at the origin the light sits at (35, 18) and the blend turns fully dark 85
  // pixels away.
  Vec2 light{b.x0 + (b.x1 - b.x0) * 0.35f, b.y0 + (b.y1 - b.y0) * 0.3f};
  float reach = std::max(b.x1 - b.x0, b.y1 - b.y0) * 0.85f;
  Outlined(shape, Paint::Radial(base.Lighter(0.25f), light, base.Darker(0.22f), reach), outline,
           outlineWidth);
}

void Canvas::Highlight(const Shape& shape, float strength) {
  const Box& b = shape.bounds;
  float w = b.x1 - b.x0, h = b.y1 - b.y0;
  Shape gloss = Ellipse({b.x0 + w * 0.36f, b.y0 + h * 0.26f}, {w * 0.22f, h * 0.12f});
  // Intersecting with a slightly shrunken copy keeps the gloss off the rim.
  Cover(Intersect(Rotated(std::move(gloss), {b.x0 + w * 0.36f, b.y0 + h * 0.26f}, -30),
                  Grow(shape, -w * 0.04f)),
        std::min(w, h) * 0.06f, Paint::Solid(Color{1, 1, 1, strength}));
}

void Canvas::DropShadow(const Shape& shape, float offset, float softness, float opacity) {
  Cover(Moved(shape, {offset * 0.5f, offset}), softness, Paint::Solid(Color{0, 0, 0, opacity}));
}

}  // namespace artgen
