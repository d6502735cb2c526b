#pragma once
#include <glm/mat4x4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// What a camera shows, for canvases placed in front of one.
struct CanvasCameraView {
  Vec2 center{0, 0};     // world position the camera looks at
  float halfHeight = 5;  // world units from the centre to the top edge
};

// The root of an interface tree. Its rectangle covers the screen in canvas
// units: one unit is ScaleFactor() pixels, scaled from the reference
// resolution by a blend of the width and height ratios (in log space, so
// 0.5 is the geometric mean). The world position of an overlay canvas's
// elements is in screen pixels; a camera canvas is placed in front of its
// camera so that element positions are in that camera's world.
class Canvas final : public Component {
  RB_COMPONENT(Canvas)
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  SceneObject* worldCamera = nullptr;  // the camera's object, camera mode
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;  // 0 follows the width, 1 the height
  float scaleFactor = 1;         // constant pixel size mode
  int32_t sortingOrder = 0;      // higher draws later, on top

  float ScaleFactor() const;
  Vec2 ScreenSize() const;
  // False for a canvas nested in another: it is then a plain rectangle.
  bool isRootCanvas() const;
  // Sizes the rectangle to the screen and places the object (overlay: at
  // the screen centre in pixels; camera mode: at the camera's centre).
  void UpdatePlacement();
  // Canvas-local units (origin at the screen centre) to screen pixels.
  glm::mat4 LocalToScreen() const;
  // World points (of this canvas's elements) to screen pixels.
  glm::mat4 WorldToScreen() const;

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CameraView(CanvasCameraView* view) const;
};

}  // namespace engine
