#pragma once
// Paints shapes into a supersampled picture; Finish() averages it down to
// the final size. Coordinates are final-picture pixels.
#include "Image.h"
#include "Shape.h"

namespace artgen {

// A fill: one colour, or a linear or radial blend between two.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color from, to;
  Vec2 start, end;  // linear: from start to end; radial: centre and a point on the rim

  static Paint Solid(Color c) { return {Kind::Solid, c, c, {}, {}}; }
  static Paint Linear(Color from, Vec2 start, Color to, Vec2 end) {
    return {Kind::Linear, from, to, start, end};
  }
  static Paint Radial(Color inner, Vec2 center, Color outer, float radius) {
    return {Kind::Radial, inner, outer, center, center + Vec2{radius, 0}};
  }
  Color At(Vec2 p) const;
};

class Canvas {
 public:
  static constexpr int kSupersample = 2;

  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, Color color) { Fill(shape, Paint::Solid(color)); }

  // The house style: a dark outline, a body lit from the upper left and a
  // soft highlight.
  void Outlined(const Shape& shape, const Paint& paint, Color outline, float outlineWidth);
  void Shaded(const Shape& shape, Color base, Color outline, float outlineWidth);
  void Highlight(const Shape& shape, float strength = 0.45f);
  // A blurred dark copy below and to the right of a shape.
  void DropShadow(const Shape& shape, float offset, float softness, float opacity);

  Image Finish() const { return image_.Downsampled(kSupersample); }

 private:
  void Cover(const Shape& shape, float softness, const Paint& paint);

  int width_;
  int height_;
  Image image_;
};

}  // namespace artgen
