#pragma once
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of everything drawn in the world. Active, enabled renderers are drawn
// by every world camera, sorted by sorting layer (named in the render
// system's list), then by order within the layer.
class Renderer : public Component {
  RB_ABSTRACT_COMPONENT(Renderer)
 public:
  std::string sortingLayerName = "Default";
  int32_t sortingOrder = 0;

  // Once per drawn frame, before any camera draws: time-driven state
  // (trail points, particles) moves on by the frame's scaled time.
  virtual void Advance(float deltaTime) { (void)deltaTime; }
  virtual void AppendGeometry(DrawList& list, const RenderView& view, SortKey key) = 0;

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
