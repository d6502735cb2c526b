#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Below this speed (units per second) a glide stops.
constexpr float kRestSpeed = 1;

struct Box {
  Vec2 min, max;
};

Box ScreenBoxOf(const RectTransform& rect) {
  Vec2 c[4];
  RectTransformUtility::GetScreenCorners(rect, c);
  Box b{c[0], c[0]};
  for (const Vec2& p : c) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

// The pixel move that brings a content span back over a viewport span: a
// shorter content sits at the start (low end, or high end when it starts
// from the top); a longer one may not leave a gap at either end.
float Correction(float contentMin, float contentMax, float viewMin, float viewMax,
                 bool startsHigh) {
  if (contentMax - contentMin <= viewMax - viewMin)
    return startsHigh ? viewMax - contentMax : viewMin - contentMin;
  if (contentMin > viewMin) return viewMin - contentMin;
  if (contentMax < viewMax) return viewMax - contentMax;
  return 0;
}

}  // namespace

RectTransform* ScrollRect::ContentRect() const {
  return content && content->isRect() ? static_cast<RectTransform*>(content->transform()) : nullptr;
}

Vec2 ScrollRect::PixelsPerUnit(const RectTransform& rect) const {
  Box b = ScreenBoxOf(rect);
  Vec2 size = rect.rectSize();
  auto ratio = [](float pixels, float units) { return units > 1e-4f ? pixels / units : 1.0f; };
  Vec2 ppu{ratio(b.max.x - b.min.x, size.x), ratio(b.max.y - b.min.y, size.y)};
  // A content with no size on an axis borrows the other axis' scale.
  if (size.x <= 1e-4f) ppu.x = ppu.y;
  if (size.y <= 1e-4f) ppu.y = ppu.x;
  return glm::max(ppu, Vec2(1e-4f));
}

void ScrollRect::MoveBy(Vec2 delta) {
  auto* view = gameObject()->isRect() ? static_cast<RectTransform*>(transform()) : nullptr;
  RectTransform* rect = ContentRect();
  if (!rect || !view) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  rect->anchoredPosition += delta;
  const Box c = ScreenBoxOf(*rect), v = ScreenBoxOf(*view);
  const Vec2 ppu = PixelsPerUnit(*rect);
  if (horizontal) {
    const float fix = Correction(c.min.x, c.max.x, v.min.x, v.max.x, false);
    if (std::abs(fix) > 1e-3f) {
      rect->anchoredPosition.x += fix / ppu.x;
      velocity_.x = 0;
    }
  }
  if (vertical) {
    const float fix = Correction(c.min.y, c.max.y, v.min.y, v.max.y, true);
    if (std::abs(fix) > 1e-3f) {
      rect->anchoredPosition.y += fix / ppu.y;
      velocity_.y = 0;
    }
  }
}

void ScrollRect::BeginDrag() {
  dragging_ = true;
  velocity_ = {0, 0};
  dragMoved_ = {0, 0};
}

void ScrollRect::Drag(Vec2 screenDelta) {
  RectTransform* rect = ContentRect();
  if (!rect) return;
  const Vec2 units = screenDelta / PixelsPerUnit(*rect);
  dragMoved_ += units;
  MoveBy(units);
}

void ScrollRect::EndDrag() {
  dragging_ = false;
}

void ScrollRect::Scroll(Vec2 wheel) {
  // Turning the wheel away shows what lies before: left or up. A strip that
  // scrolls only sideways takes the ordinary wheel too.
  Vec2 step{wheel.x, -wheel.y};
  if (horizontal && !vertical) step = {wheel.x + wheel.y, 0};
  velocity_ = {0, 0};
  MoveBy(step * scrollSensitivity);
}

void ScrollRect::LateUpdate() {
  const float dt = Time::DeltaTime();
  if (dragging_) {
    // The speed of the last frames' moves, kept smooth for the release.
    if (dt > 0) velocity_ = glm::mix(velocity_, dragMoved_ / dt, 0.5f);
    dragMoved_ = {0, 0};
    return;
  }
  if (!inertia || glm::length(velocity_) < kRestSpeed || dt <= 0) {
    velocity_ = {0, 0};
    MoveBy({0, 0});  // keeps the content inside its ends when it changes size
    return;
  }
  const Vec2 step = velocity_ * dt;
  velocity_ *= std::pow(decelerationRate, dt);
  MoveBy(step);
}

void ScrollRect::Reflect(FieldVisitor& v) {
  Field(v, "content", content);
  Field(v, "horizontal", horizontal);
  Field(v, "vertical", vertical);
  Field(v, "inertia", inertia);
  Field(v, "decelerationRate", decelerationRate);
  Field(v, "scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
