#include "engine/render/InterfaceGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Assets.h"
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
  void Quad(DrawList& list, Vec2 lo, Vec2 hi) const {
    list.AddQuad({At(lo), At({hi.x, lo.y}), At(hi), At({lo.x, hi.y})});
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
void RadialFill(DrawList& list, const ItemRect& rect, float amount, int origin) {
  static constexpr float kStartFromUp[4] = {180, 90, 0, 270};
  float start = kStartFromUp[std::clamp(origin, 0, 3)];
  float end = start + 360 * amount;
  uint32_t centre =
      list.AddVertex(rect.At({0.5f, 0.5f}).position, rect.color, rect.At({0.5f, 0.5f}).uv);
  auto add = [&](float angle) {
    DrawVertex v = rect.At(EdgePoint(angle));
    return list.AddVertex(v.position, v.color, v.uv);
  };
  uint32_t previous = add(start);
  // Corners lie at 45 degrees plus multiples of 90.
  for (float corner = std::floor((start - 45) / 90) * 90 + 135; corner < end; corner += 90) {
    uint32_t next = add(corner);
    list.AddTriangle(centre, previous, next);
    previous = next;
  }
  list.AddTriangle(centre, previous, add(end));
}

void AppendImage(const UiDrawItem& item, DrawList& list) {
  ItemRect rect;
  for (int i = 0; i < 4; ++i)
    rect.corners[i] = {item.corners[i].x, float(list.height()) - item.corners[i].y};
  if (item.sprite) rect.region = TextureRegion::Of(*item.sprite);
  rect.color = DrawColor::From(item.color);
  float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
  if (item.fill != FillMethod::None && amount <= 0) return;
  list.BeginMesh(item.sprite ? item.sprite->texture : nullptr, SortKey::Interface());
  bool fromFar = item.fillOrigin == 1;
  switch (item.fill) {
    case FillMethod::None:
      rect.Quad(list, {0, 0}, {1, 1});
      break;
    case FillMethod::Horizontal:
      rect.Quad(list, {fromFar ? 1 - amount : 0, 0}, {fromFar ? 1 : amount, 1});
      break;
    case FillMethod::Vertical:
      rect.Quad(list, {0, fromFar ? 1 - amount : 0}, {1, fromFar ? 1 : amount});
      break;
    case FillMethod::Radial360:
      RadialFill(list, rect, amount, item.fillOrigin);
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
