/*
 * Sizes and places a root canvas so that its rectangle covers the screen, and supplies the
 * matrices from canvas units and world points to pixels. UpdatePlacement combines ScaleFactor,
 * ScreenSize and, in camera mode, the view resolved by UiSystem.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Vec2 Canvas::ScreenSize() const {
  const DeviceInfo& d = world().device();
  return {float(d.screenWidth > 0 ? d.screenWidth : 0),
          float(d.screenHeight > 0 ? d.screenHeight : 0)};
}

// The result is always above zero, since UpdatePlacement divides by it. With reference 800x600,
// screen 1600x600 and match 0.5, the logs are 1 and 0, giving 2^0.5, about 1.41; match 0 gives 2
// and match 1 gives 1.
float Canvas::ScaleFactor() const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  Vec2 screen = ScreenSize();
  // Both ratios must be positive before their logarithms are taken.
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return 1;
  float match = math::Clamp01(matchWidthOrHeight);
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
  for (SceneObject* o = gameObject()->parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

// On false the caller falls back to overlay placement, as when the camera cannot be resolved. A
// zero half height is refused because it would scale the canvas to nothing.
bool Canvas::CameraView(CanvasCameraView* view) const {
  if (renderMode != CanvasRenderMode::ScreenSpaceCamera || !worldCamera) return false;
  UiSystem* ui = world().Service<UiSystem>();
  return ui && ui->ResolveCamera(worldCamera, view) && view->halfHeight > 0;
}

void Canvas::UpdatePlacement() {
  auto* rect = dynamic_cast<RectTransform*>(transform());
  if (!rect || !isRootCanvas()) return;
  float scale = ScaleFactor();
  Vec2 screen = ScreenSize();
  // With both anchors at one point, sizeDelta is the rectangle's full size, whatever the parent.
  rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
  rect->sizeDelta = screen / scale;
  rect->SetLocalRotation(math::Identity());
  CanvasCameraView view;
  if (CameraView(&view) && screen.y > 0) {
    // A half height of 5 on a screen 1000 pixels high makes a pixel 0.01 world units; at scale 2 a
    // canvas unit is then 0.02.
    float worldPerPixel = 2 * view.halfHeight / screen.y;
    rect->SetLocalScale({scale * worldPerPixel, scale * worldPerPixel, 1});
    rect->SetPosition({view.center, 0});
  } else {
    rect->SetLocalScale({scale, scale, 1});
    rect->SetPosition({screen * 0.5f, 0});
  }
}

// Points are scaled first, then moved: at scale 2 on a 1600x1200 screen, local (10, 0) lands on
// pixel (820, 600).
glm::mat4 Canvas::LocalToScreen() const {
  float scale = ScaleFactor();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), Vec3(ScreenSize() * 0.5f, 0));
  return glm::scale(m, Vec3(scale, scale, 1));
}

glm::mat4 Canvas::WorldToScreen() const {
  // Going back to local units cancels the placement, so one formula serves overlay and camera
  // canvases.
  return LocalToScreen() * transform()->WorldToLocal();
}

void Canvas::Reflect(FieldVisitor& v) {
  Field(v, "renderMode", renderMode);
  Field(v, "worldCamera", worldCamera);
  Field(v, "uiScaleMode", uiScaleMode);
  Field(v, "referenceResolution", referenceResolution);
  Field(v, "matchWidthOrHeight", matchWidthOrHeight);
  Field(v, "scaleFactor", scaleFactor);
  Field(v, "sortingOrder", sortingOrder);
}

void Canvas::OnEnable() {
  if (UiSystem* ui = world().Service<UiSystem>()) ui->AddCanvas(this);
  UpdatePlacement();
}

void Canvas::OnDisable() {
  if (UiSystem* ui = world().Service<UiSystem>()) ui->RemoveCanvas(this);
}

}  // namespace engine
