/*
 * Turns a sprite, or a plain coloured rectangle when there is none, into one draw item per frame,
 * with DrawnRect choosing the area it covers.
 */
#include "engine/ui/Image.h"

#include "engine/core/Sprite.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  if (!sprite || !rect) return;
  // Joining the anchors drops any stretch with the parent, so sizeDelta alone gives the size.
  rect->anchorMax = rect->anchorMin;
  rect->sizeDelta = sprite->pixelSize();
}

void Image::DrawnRect(const RectTransform& rect, Vec2& min, Vec2& size) const {
  min = rect.rectMin();
  size = rect.rectSize();
  if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || size.x <= 0 ||
      size.y <= 0)
    return;
  // A 200x100 sprite in a 100x100 rectangle has ratio 2 against 1, so its height becomes 50; a
  // pivot of 0.5 moves it up by 25, and a pivot of 0 keeps it at the bottom.
  float spriteRatio = float(sprite->width) / float(sprite->height);
  if (spriteRatio > size.x / size.y) {
    float height = size.x / spriteRatio;
    min.y += (size.y - height) * rect.pivot.y;
    size.y = height;
  } else {
    float width = size.y * spriteRatio;
    min.x += (size.x - width) * rect.pivot.x;
    size.x = width;
  }
}

void Image::AppendDrawItems(const UiPaint& paint, UiDrawList& out) {
  RectTransform* rect = rectTransform();
  float alpha = color.a * paint.alpha;
  if (!rect || alpha <= 0) return;
  UiDrawItem& item = out.emplace_back();
  item.kind = UiDrawItem::Kind::Image;
  Vec2 min, size;
  DrawnRect(*rect, min, size);
  SetCorners(item, paint.toScreen, min, size);
  item.color = color.WithAlpha(alpha);
  item.sprite = sprite;
  item.fill = fillMethod;
  // Values outside 0 to 1 are clamped in the item only; the field keeps what was set.
  item.fillAmount = fillAmount < 0 ? 0 : fillAmount > 1 ? 1 : fillAmount;
  item.fillOrigin = fillOrigin;
}

void Image::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  Field(v, "sprite", sprite);
  Field(v, "fillMethod", fillMethod);
  Field(v, "fillAmount", fillAmount);
  Field(v, "fillOrigin", fillOrigin);
  Field(v, "preserveAspect", preserveAspect);
}

}  // namespace engine
