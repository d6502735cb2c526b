#include "engine/render/GeometryClipper.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Positions this close count as one line; texture points this close as one.
constexpr float kPixelSlack = 0.01f;
constexpr float kTexelSlack = 0.01f;
// A triangle reaching no further than this beyond the target is drawn as
// it is: the rasterizer walks only the part of its box on the target, and
// its integer arithmetic is safe this far out.
constexpr float kCutMargin = 2048;

bool Same(float a, float b, float slack) {
  return std::abs(a - b) <= slack;
}

bool Finite(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// The first pixel whose centre lies at or after a pixel edge.
int FirstPixelFrom(float edge) {
  return int(std::ceil(edge - 0.5f));
}

// A texture coordinate as a whole texel edge, or false when it lies between.
bool TexelEdge(float uv, int size, int& texel) {
  float t = uv * float(size);
  texel = int(std::lround(t));
  return Same(t, float(texel), kTexelSlack);
}

// One axis of a straight picture: the pixels [from, end) showing the
// texels [src, srcEnd).
struct Span {
  int from = 0, end = 0, src = 0, srcEnd = 0;
};

// One axis of a picture from pixel edge lo to hi showing texels
// [src, srcEnd), in at most three spans. A magnified picture reaching off
// the target is cut at whole texels: the texels at the target's edges,
// partly shown, are spans of their own and the rest lie on the target, so
// the copy never has to cut a texel (it would round it and shift the
// picture). Other pictures and plain colours (no texels) are one span, cut
// by the copy itself.
int Spans(float lo, float hi, int src, int srcEnd, int size, Span (&out)[3]) {
  int from = FirstPixelFrom(lo), end = FirstPixelFrom(hi);
  bool magnified = srcEnd > src && end - from > srcEnd - src;
  if (!magnified || (from >= 0 && end <= size)) {
    out[0] = {from, end, src, srcEnd};
    return 1;
  }
  float perTexel = (hi - lo) / float(srcEnd - src);
  auto texelAt = [&](int pixel) {
    int t = int(std::floor((float(pixel) + 0.5f - lo) / perTexel));
    return src + std::clamp(t, 0, srcEnd - src - 1);
  };
  auto firstPixelOf = [&](int texel) { return FirstPixelFrom(lo + float(texel - src) * perTexel); };
  from = std::max(from, 0);
  end = std::min(end, size);
  int first = texelAt(from), last = texelAt(end - 1);
  if (first == last) {
    out[0] = {from, end, first, first + 1};
    return 1;
  }
  int count = 0;
  int middle = firstPixelOf(first + 1), lastFrom = firstPixelOf(last);
  out[count++] = {from, middle, first, first + 1};
  if (last > first + 1) out[count++] = {middle, lastFrom, first + 1, last};
  out[count++] = {lastFrom, end, last, last + 1};
  return count;
}

DrawVertex Between(const DrawVertex& a, const DrawVertex& b, float t) {
  auto channel = [t](uint8_t x, uint8_t y) {
    return uint8_t(std::lround(float(x) + (float(y) - float(x)) * t));
  };
  return {a.position + (b.position - a.position) * t,
          {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g),
           channel(a.color.b, b.color.b), channel(a.color.a, b.color.a)},
          a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of a convex polygon on the inner side of one target edge:
// coordinate `axis` at least `limit` (keepAbove) or at most it.
int ClipEdge(const DrawVertex* in, int count, DrawVertex* out, int axis, float limit,
             bool keepAbove) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const DrawVertex& a = in[i];
    const DrawVertex& b = in[(i + 1) % count];
    float da = (a.position[axis] - limit) * (keepAbove ? 1.0f : -1.0f);
    float db = (b.position[axis] - limit) * (keepAbove ? 1.0f : -1.0f);
    if (da >= 0) out[kept++] = a;
    if ((da >= 0) != (db >= 0)) out[kept++] = Between(a, b, da / (da - db));
  }
  return kept;
}

}  // namespace

void GeometryClipper::Begin(const DrawList& list) {
  width_ = float(list.width());
  height_ = float(list.height());
  vertices_.assign(list.vertices().begin(), list.vertices().end());
  listVertices_ = vertices_.size();
}

void GeometryClipper::Cut(const int32_t* indices, size_t count, int textureWidth,
                          int textureHeight) {
  pieces_.clear();
  copies_.clear();
  indices_.clear();
  for (size_t i = 0; i + 3 <= count;) {
    if (i + 6 <= count && CopyQuad(indices + i, textureWidth, textureHeight)) {
      i += 6;
      continue;
    }
    AddTriangle(indices[i], indices[i + 1], indices[i + 2]);
    i += 3;
  }
}

bool GeometryClipper::Valid(int32_t index) const {
  return index >= 0 && size_t(index) < listVertices_;
}

// A quad as the draw list lays it out (corners a..a+3, split along a-a+2)
// whose sides run along the target's axes, with one colour and the
// texture neither turned nor mirrored, becomes copies.
bool GeometryClipper::CopyQuad(const int32_t* q, int textureWidth, int textureHeight) {
  int32_t a = q[0];
  if (!Valid(a) || !Valid(a + 3) || q[1] != a + 1 || q[2] != a + 2 || q[3] != a || q[4] != a + 2 ||
      q[5] != a + 3)
    return false;
  const DrawVertex* v = vertices_.data() + a;
  for (int i = 0; i < 4; ++i)
    if (!Finite(v[i].position) || !(v[i].color == v[0].color)) return false;
  // v[0] and v[2] are opposite corners; v[1] and v[3] share one coordinate
  // with each, in either turning sense.
  const DrawVertex &p = v[0], &r = v[2];
  auto corner = [&](const DrawVertex& c, const DrawVertex& xFrom, const DrawVertex& yFrom) {
    return Same(c.position.x, xFrom.position.x, kPixelSlack) &&
           Same(c.position.y, yFrom.position.y, kPixelSlack) && Same(c.uv.x, xFrom.uv.x, 1e-6f) &&
           Same(c.uv.y, yFrom.uv.y, 1e-6f);
  };
  bool rect =
      (corner(v[1], r, p) && corner(v[3], p, r)) || (corner(v[1], p, r) && corner(v[3], r, p));
  if (!rect) return false;

  const DrawVertex& left = p.position.x <= r.position.x ? p : r;
  const DrawVertex& right = &left == &p ? r : p;
  const DrawVertex& top = p.position.y <= r.position.y ? p : r;
  const DrawVertex& bottom = &top == &p ? r : p;
  // Texels, for a picture; a plain colour needs none.
  int srcX = 0, srcEndX = 0, srcY = 0, srcEndY = 0;
  bool textured = textureWidth > 0 && textureHeight > 0;
  if (textured &&
      (!TexelEdge(left.uv.x, textureWidth, srcX) || !TexelEdge(right.uv.x, textureWidth, srcEndX) ||
       !TexelEdge(top.uv.y, textureHeight, srcY) ||
       !TexelEdge(bottom.uv.y, textureHeight, srcEndY) || srcEndX <= srcX || srcEndY <= srcY))
    return false;

  Span columns[3], rows[3];
  int columnCount = Spans(left.position.x, right.position.x, srcX, srcEndX, int(width_), columns);
  int rowCount = Spans(top.position.y, bottom.position.y, srcY, srcEndY, int(height_), rows);
  for (int row = 0; row < rowCount; ++row) {
    for (int column = 0; column < columnCount; ++column) {
      const Span &x = columns[column], &y = rows[row];
      // Covers no pixel centre, or lies off the target.
      if (x.end <= x.from || y.end <= y.from) continue;
      if (x.end <= 0 || y.end <= 0 || x.from >= int(width_) || y.from >= int(height_)) continue;
      RectCopy copy{x.from,
                    y.from,
                    x.end - x.from,
                    y.end - y.from,
                    x.src,
                    y.src,
                    textured ? x.srcEnd - x.src : 0,
                    textured ? y.srcEnd - y.src : 0,
                    p.color};
      pieces_.emplace_back().copy = int32_t(copies_.size());
      copies_.push_back(copy);
    }
  }
  return true;
}

void GeometryClipper::AddTriangle(int32_t a, int32_t b, int32_t c) {
  if (!Valid(a) || !Valid(b) || !Valid(c)) return;
  const DrawVertex &va = vertices_[size_t(a)], &vb = vertices_[size_t(b)],
                   &vc = vertices_[size_t(c)];
  if (!Finite(va.position) || !Finite(vb.position) || !Finite(vc.position)) return;
  Vec2 lo = glm::min(va.position, glm::min(vb.position, vc.position));
  Vec2 hi = glm::max(va.position, glm::max(vb.position, vc.position));
  if (hi.x < 0 || hi.y < 0 || lo.x > width_ || lo.y > height_) return;
  if (lo.x >= -kCutMargin && lo.y >= -kCutMargin && hi.x <= width_ + kCutMargin &&
      hi.y <= height_ + kCutMargin) {
    PushIndex(a);
    PushIndex(b);
    PushIndex(c);
    return;
  }
  AddCutTriangle(va, vb, vc);
}

// Cuts the triangle to the target and draws what is left as a fan.
void GeometryClipper::AddCutTriangle(const DrawVertex& a, const DrawVertex& b,
                                     const DrawVertex& c) {
  // Each edge adds at most one corner: 3 + 4.
  DrawVertex first[7] = {a, b, c}, second[7];
  int count = 3;
  count = ClipEdge(first, count, second, 0, 0, true);
  count = ClipEdge(second, count, first, 0, width_, false);
  count = ClipEdge(first, count, second, 1, 0, true);
  count = ClipEdge(second, count, first, 1, height_, false);
  if (count < 3) return;
  auto base = int32_t(vertices_.size());
  vertices_.insert(vertices_.end(), first, first + count);
  for (int i = 1; i + 1 < count; ++i) {
    PushIndex(base);
    PushIndex(base + i);
    PushIndex(base + i + 1);
  }
}

void GeometryClipper::PushIndex(int32_t index) {
  if (pieces_.empty() || pieces_.back().copy >= 0) {
    ClippedPiece& piece = pieces_.emplace_back();
    piece.firstIndex = uint32_t(indices_.size());
  }
  indices_.push_back(index);
  ++pieces_.back().indexCount;
}

}  // namespace engine
