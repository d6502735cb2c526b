#pragma once
#include <glm/mat4x4.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

// How one element is drawn this frame: its own units to screen pixels, and
// the alpha of the groups above it.
struct UiPaint {
  glm::mat4 toScreen{1.0f};
  float alpha = 1;
};

// A visible interface element (Image, Text): a colour, and whether a press
// on its rectangle is caught.
class Graphic : public Component {
  RB_ABSTRACT_COMPONENT(Graphic)
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Null when the object is no rectangle.
  RectTransform* rectTransform() const;
  virtual void AppendDrawItems(const UiPaint& paint, UiDrawList& out) = 0;
  void Reflect(FieldVisitor& v) override;

 protected:
  // The item's rectangle corners on screen from a rect in own units.
  static void SetCorners(UiDrawItem& item, const glm::mat4& toScreen, Vec2 min, Vec2 size);
};

}  // namespace engine
