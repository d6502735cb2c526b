#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

// A sprite (or a plain rectangle of its colour) filling its rectangle.
class Image final : public Graphic {
  RB_COMPONENT(Image)
 public:
  const Sprite* sprite = nullptr;
  FillMethod fillMethod = FillMethod::None;  // None: drawn whole
  float fillAmount = 1;
  int32_t fillOrigin = 0;
  bool preserveAspect = false;

  // Sizes the rectangle to the sprite's pixels (one canvas unit each),
  // whatever the sprite's pixels per world unit.
  void SetNativeSize();
  void AppendDrawItems(const UiPaint& paint, UiDrawList& out) override;
  void Reflect(FieldVisitor& v) override;

 private:
  // The drawn part of the rectangle (smaller when keeping the aspect).
  void DrawnRect(const RectTransform& rect, Vec2& min, Vec2& size) const;
};

}  // namespace engine
