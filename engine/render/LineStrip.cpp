/*
 * Turns a sampled centre line into textured quads in target pixels. Append has BuildEdges project
 * the samples, merge coincident ones and give each kept point two border points. It then tests the
 * whole strip for visibility and passes each segment, whole or cut at texture repeats, to
 * AppendPiece. pixels_ is shared scratch: centre points inside BuildEdges, border points for the
 * visibility test.
 */
#include "engine/render/LineStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Material.h"

namespace engine {

// With widths 1 to 0, t = 0.25 and a curve value of 0.5, the result is 0.75 * 0.5 = 0.375.
float LineWidthAt(float startWidth, float endWidth, const Curve& widthCurve, float t) {
  float curve = widthCurve.length() > 0 ? widthCurve.Evaluate(t) : 1.0f;
  return math::Lerp(startWidth, endWidth, t) * curve;
}
namespace {

// Sharp corners would grow without bound; past this they are cut thinner.
constexpr float kMaxMiterScale = 2.0f;
// A segment longer than this many repeats is stretched instead.
constexpr float kMaxRepeatsPerSegment = 1024;

Vec2 Perpendicular(Vec2 d) {
  return {-d.y, d.x};
}

Color Tint(const Color& c, const Material* material) {
  if (!material) return c;
  const Color& m = material->color;
  return {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
}

}  // namespace

void LineStrip::BuildEdges(const RenderView& view, const Material* material) {
  pixels_.clear();
  edges_.clear();
  // Points on top of each other give no direction; the first of them stays.
  for (const Sample& s : samples_) {
    Vec2 p = view.ToPixels(s.position);
    // Measured in pixels, so which points merge depends on the zoom. The normalize calls below
    // need this gap, since a zero-length difference has no direction.
    if (!pixels_.empty() && glm::distance(p, pixels_.back()) < 1e-3f) continue;
    pixels_.push_back(p);
    edges_.push_back({{}, {}, Tint(s.color, material), s.width * view.pixelsPerUnit, 0});
  }
  size_t n = pixels_.size();
  // A lone edge keeps its empty border points; Append tests the same count and draws nothing.
  if (n < 2) return;
  float distance = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) distance += glm::distance(pixels_[i], pixels_[i - 1]) / view.pixelsPerUnit;
    Vec2 in = i > 0 ? glm::normalize(pixels_[i] - pixels_[i - 1]) : Vec2(0);
    Vec2 out = i + 1 < n ? glm::normalize(pixels_[i + 1] - pixels_[i]) : Vec2(0);
    Vec2 tangent = in + out;
    // A full reversal makes in and out cancel, so the incoming direction stands in for their sum.
    if (glm::dot(tangent, tangent) < 1e-8f) tangent = i > 0 ? in : out;
    Vec2 normal = Perpendicular(glm::normalize(tangent));
    float miter = 1;
    // Widens a corner so that its segments keep their thickness. A 90 degree turn has a dot of
    // 0.707 and so a scale of 1.41; turns beyond 120 degrees are held at 2.
    if (i > 0 && i + 1 < n)
      miter = 1 / std::max(glm::dot(normal, Perpendicular(in)), 1 / kMaxMiterScale);
    float half = edges_[i].width * 0.5f * miter;
    edges_[i].left = pixels_[i] + normal * half;
    edges_[i].right = pixels_[i] - normal * half;
    edges_[i].distance = distance;
  }
}

// f0 and f1 are fractions of the way from a to b, for place and colour; u0 and u1 are separate
// because a tiled piece restarts its texture.
void LineStrip::AppendPiece(DrawList& list, const Edge& a, const Edge& b, float f0, float f1,
                            float u0, float u1) {
  auto left = [&](float f) { return a.left + (b.left - a.left) * f; };
  auto right = [&](float f) { return a.right + (b.right - a.right) * f; };
  DrawColor c0 = DrawColor::From(Lerp(a.color, b.color, f0));
  DrawColor c1 = DrawColor::From(Lerp(a.color, b.color, f1));
  list.AddQuad({{left(f0), c0, {u0, 0}},
                {left(f1), c1, {u1, 0}},
                {right(f1), c1, {u1, 1}},
                {right(f0), c0, {u0, 1}}});
}

void LineStrip::Append(DrawList& list, const RenderView& view, const Material* material,
                       LineTextureMode mode, SortKey key) {
  BuildEdges(view, material);
  if (edges_.size() < 2) return;
  pixels_.clear();
  for (const Edge& e : edges_) {
    pixels_.push_back(e.left);
    pixels_.push_back(e.right);
  }
  if (!view.Sees(pixels_.data(), pixels_.size())) return;
  list.BeginMesh(material ? material->texture : nullptr, key);
  float total = edges_.back().distance;
  for (size_t i = 0; i + 1 < edges_.size(); ++i) {
    const Edge& a = edges_[i];
    const Edge& b = edges_[i + 1];
    if (mode == LineTextureMode::Stretch) {
      AppendPiece(list, a, b, 0, 1, a.distance / total, b.distance / total);
      continue;
    }
    // Tiled: texture coordinates must stay in 0..1, so the segment is cut
    // wherever a repeat of the texture ends.
    float length = b.distance - a.distance;
    if (length > kMaxRepeatsPerSegment) {  // broken content; keep the frame cheap
      AppendPiece(list, a, b, 0, 1, 0, 1);
      continue;
    }
    // A segment from 0.5 to 2.25 becomes 0.5..1, 1..2 and 2..2.25, with u running 0.5..1, 0..1 and
    // 0..0.25. Starting at a.distance carries the pattern on across points.
    for (float at = a.distance; at < b.distance;) {
      float base = std::floor(at);
      float next = std::min(b.distance, base + 1);
      // For very large distances base + 1 can round back to at, and the loop would never end.
      if (next <= at) break;  // beyond float precision
      AppendPiece(list, a, b, (at - a.distance) / length, (next - a.distance) / length, at - base,
                  next - base);
      at = next;
    }
  }
}

}  // namespace engine
