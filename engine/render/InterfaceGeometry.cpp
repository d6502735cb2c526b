#include "engine/render/InterfaceGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Font.h"
#include "engine/core/Sprite.h"
#include "engine/render/TextureRegion.h"

namespace engine {
namespace {

// An item's rectangle in target pixels, addressed by fractions from its
// bottom-left corner, with the matching texture coordinates.
struct ItemRect {
  Vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left
  TextureRegion region;
  DrawColor color;

  DrawVertex At(Vec2 f) const {
    Vec2 bottom = corners[0] + (corners[1] - corners[0]) * f.x;
    Vec2 top = corners[3] + (corners[2] - corners[3]) * f.x;
    return {bottom + (top - bottom) * f.y, color, region.At(f)};
  }
};

// A box of the target (pixels, y down) that an item is cut to.
struct ClipBox {
  Vec2 min, max;
};

// A convex polygon of up to a quad cut by four edges.
using Polygon = std::array<DrawVertex, 12>;

DrawVertex Between(const DrawVertex& a, const DrawVertex& b, float t) {
  DrawVertex v;
  v.position = a.position + (b.position - a.position) * t;
  v.uv = a.uv + (b.uv - a.uv) * t;
  auto channel = [t](uint8_t x, uint8_t y) {
    return uint8_t(std::lround(float(x) + (float(y) - float(x)) * t));
  };
  v.color = {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g),
             channel(a.color.b, b.color.b), channel(a.color.a, b.color.a)};
  return v;
}

// Keeps the part of the polygon where side(v) >= 0 (side is linear).
template <class Side>
size_t CutBy(Polygon& poly, size_t n, Side side) {
  Polygon out;
  size_t m = 0;
  for (size_t i = 0; i < n && m + 2 <= out.size(); ++i) {
    const DrawVertex& a = poly[i];
    const DrawVertex& b = poly[(i + 1) % n];
    const float sa = side(a.position), sb = side(b.position);
    if (sa >= 0) out[m++] = a;
    if ((sa >= 0) != (sb >= 0)) out[m++] = Between(a, b, sa / (sa - sb));
  }
  poly = out;
  return m;
}

// Sends convex pieces to the list, cut to the clip box when there is one.
struct Emitter {
  DrawList& list;
  const ClipBox* clip;

  void Quad(const ItemRect& rect, Vec2 lo, Vec2 hi) const {
    const DrawVertex corners[4] = {rect.At(lo), rect.At({hi.x, lo.y}), rect.At(hi),
                                   rect.At({lo.x, hi.y})};
    if (!clip) {
      list.AddQuad(corners);
      return;
    }
    Cut(corners, 4);
  }
  void Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) const {
    const DrawVertex corners[3] = {a, b, c};
    Cut(corners, 3);
  }

 private:
  void Cut(const DrawVertex* corners, size_t n) const {
    Polygon poly;
    std::copy(corners, corners + n, poly.begin());
    const ClipBox& box = *clip;
    n = CutBy(poly, n, [&](Vec2 p) { return p.x - box.min.x; });
    n = CutBy(poly, n, [&](Vec2 p) { return box.max.x - p.x; });
    n = CutBy(poly, n, [&](Vec2 p) { return p.y - box.min.y; });
    n = CutBy(poly, n, [&](Vec2 p) { return box.max.y - p.y; });
    if (n < 3) return;
    uint32_t first = list.AddVertex(poly[0].position, poly[0].color, poly[0].uv);
    for (size_t i = 1; i < n; ++i) list.AddVertex(poly[i].position, poly[i].color, poly[i].uv);
    for (size_t i = 1; i + 1 < n; ++i)
      list.AddTriangle(first, first + uint32_t(i), first + uint32_t(i + 1));
  }
};

// The fraction point where a ray from the centre, at an angle clockwise
// from straight up, leaves the rectangle.
Vec2 EdgePoint(float degreesFromUp) {
  float a = degreesFromUp * math::kDeg2Rad;
  Vec2 d{std::sin(a), std::cos(a)};
  float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return Vec2(0.5f) + d * reach;
}

// A clockwise sweep from the side named by the origin (bottom, right, top,
// left), drawn as a fan from the centre through the corners it passes.
void RadialFill(const Emitter& out, const ItemRect& rect, float amount, int origin) {
  static constexpr float kStartFromUp[4] = {180, 90, 0, 270};
  float start = kStartFromUp[std::clamp(origin, 0, 3)];
  float end = start + 360 * amount;
  // The fan's rim: the start, every corner passed (corners lie at 45
  // degrees plus multiples of 90), the end.
  std::array<DrawVertex, 7> rim;
  size_t n = 0;
  rim[n++] = rect.At(EdgePoint(start));
  for (float corner = std::floor((start - 45) / 90) * 90 + 135; corner < end; corner += 90)
    rim[n++] = rect.At(EdgePoint(corner));
  rim[n++] = rect.At(EdgePoint(end));
  const DrawVertex centre = rect.At({0.5f, 0.5f});
  if (out.clip) {
    for (size_t i = 0; i + 1 < n; ++i) out.Triangle(centre, rim[i], rim[i + 1]);
    return;
  }
  DrawList& list = out.list;
  uint32_t c = list.AddVertex(centre.position, centre.color, centre.uv);
  uint32_t previous = list.AddVertex(rim[0].position, rim[0].color, rim[0].uv);
  for (size_t i = 1; i < n; ++i) {
    uint32_t next = list.AddVertex(rim[i].position, rim[i].color, rim[i].uv);
    list.AddTriangle(c, previous, next);
    previous = next;
  }
}

// The item's mask in target pixels, or none.
bool ClipOf(const UiDrawItem& item, const DrawList& list, ClipBox* box) {
  if (!item.clipped) return false;
  const float h = float(list.height());
  *box = {{item.clipMin.x, h - item.clipMax.y}, {item.clipMax.x, h - item.clipMin.y}};
  return true;
}

// Nothing of the item shows inside its mask.
bool OutsideClip(const Vec2 (&corners)[4], const ClipBox& box) {
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return hi.x <= box.min.x || lo.x >= box.max.x || hi.y <= box.min.y || lo.y >= box.max.y;
}

void AppendImage(const UiDrawItem& item, DrawList& list) {
  ItemRect rect;
  for (int i = 0; i < 4; ++i)
    rect.corners[i] = {item.corners[i].x, float(list.height()) - item.corners[i].y};
  if (item.sprite) rect.region = TextureRegion::Of(*item.sprite);
  rect.color = DrawColor::From(item.color);
  float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
  if (item.fill != FillMethod::None && amount <= 0) return;
  ClipBox box;
  const bool clipped = ClipOf(item, list, &box);
  if (clipped && OutsideClip(rect.corners, box)) return;
  list.BeginMesh(item.sprite ? item.sprite->texture : nullptr, SortKey::Interface());
  const Emitter out{list, clipped ? &box : nullptr};
  bool fromFar = item.fillOrigin == 1;
  switch (item.fill) {
    case FillMethod::None:
      out.Quad(rect, {0, 0}, {1, 1});
      break;
    case FillMethod::Horizontal:
      out.Quad(rect, {fromFar ? 1 - amount : 0, 0}, {fromFar ? 1 : amount, 1});
      break;
    case FillMethod::Vertical:
      out.Quad(rect, {0, fromFar ? 1 - amount : 0}, {1, fromFar ? 1 : amount});
      break;
    case FillMethod::Radial360:
      RadialFill(out, rect, amount, item.fillOrigin);
      break;
  }
}

void AppendText(const UiDrawItem& item, DrawList& list) {
  if (item.text.empty()) return;
  DrawText text;
  text.text = item.text;
  text.font = item.font;
  text.size = item.fontSize;
  text.style = item.fontStyle;
  text.baseline = {item.baseline.x, float(list.height()) - item.baseline.y};
  // The run's box runs along the baseline, so it tells how the text is turned.
  Vec2 along = item.corners[1] - item.corners[0];
  if (glm::dot(along, along) > 1e-8f) text.direction = glm::normalize(Vec2(along.x, -along.y));
  text.color = DrawColor::From(item.color);
  if (ClipBox box; ClipOf(item, list, &box)) {
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
      corners[i] = {item.corners[i].x, float(list.height()) - item.corners[i].y};
    if (OutsideClip(corners, box)) return;
    text.clipped = true;
    text.clipMin = box.min;
    text.clipMax = box.max;
  }
  list.AddText(std::move(text), SortKey::Interface());
}

}  // namespace

void AppendInterface(const UiDrawList& items, DrawList& list) {
  for (const UiDrawItem& item : items) {
    if (item.kind == UiDrawItem::Kind::Image)
      AppendImage(item, list);
    else
      AppendText(item, list);
  }
}

}  // namespace engine
