/*
 * Converts points between world, viewport and screen space for an orthographic camera, and lists
 * the camera in its world's RenderRegistry while enabled. World and screen points convert by way
 * of viewport space, where the pixel size enters through the aspect and the screen scaling. Main
 * searches the registry that OnEnable and OnDisable keep up to date.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Camera::SetPixelSize(int width, int height) {
  fixedWidth_ = width;
  fixedHeight_ = height;
}

int Camera::pixelWidth() const {
  // The fixed size counts only when both sides are positive: after 640 x 0 both getters follow the
  // device, so the two never mix sources.
  return fixedWidth_ > 0 && fixedHeight_ > 0 ? fixedWidth_ : world().device().screenWidth;
}

int Camera::pixelHeight() const {
  return fixedWidth_ > 0 && fixedHeight_ > 0 ? fixedHeight_ : world().device().screenHeight;
}

float Camera::aspect() const {
  int height = pixelHeight();
  return height > 0 ? float(pixelWidth()) / float(height) : 1.0f;
}

Vec3 Camera::position() const {
  return transform()->position();
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 d = world - position();
  // A zero size would divide by zero, so 1 stands in. With size 5, aspect 2 and the camera at x 0,
  // a world x of 5 gives 5 / 20 + 0.5 = 0.75.
  float halfHeight = orthographicSize != 0 ? orthographicSize : 1.0f;
  return {d.x / (2 * halfHeight * aspect()) + 0.5f, d.y / (2 * halfHeight) + 0.5f, d.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  Vec3 p = position();
  return {p.x + (viewport.x - 0.5f) * 2 * orthographicSize * aspect(),
          p.y + (viewport.y - 0.5f) * 2 * orthographicSize, p.z + viewport.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * float(pixelWidth()), viewport.y * float(pixelHeight()), viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  float width = float(pixelWidth()), height = float(pixelHeight());
  return {width > 0 ? screen.x / width : 0, height > 0 ? screen.y / height : 0, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Camera* Camera::Main() {
  World* world = World::Current();
  if (!world) return nullptr;
  // When several cameras carry the tag, the first in the registry's order wins.
  for (Camera* camera : RenderRegistry::Of(*world).cameras())
    if (camera->gameObject()->CompareTag("MainCamera")) return camera;
  return nullptr;
}

bool Camera::ViewOf(const SceneObject* cameraObject, CanvasCameraView* view) {
  Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
  // On failure the view is left untouched, so the result has to be checked before reading it.
  if (!camera || !camera->isActiveAndEnabled()) return false;
  Vec3 p = camera->position();
  view->center = {p.x, p.y};
  view->halfHeight = camera->orthographicSize;
  return true;
}

void Camera::Reflect(FieldVisitor& v) {
  Field(v, "orthographicSize", orthographicSize);
  Field(v, "backgroundColor", backgroundColor);
  Field(v, "depth", depth);
  Field(v, "overlay", overlay);
  Field(v, "clearColor", clearColor);
}

void Camera::OnEnable() {
  RenderRegistry::Of(world()).Add(this);
}

void Camera::OnDisable() {
  RenderRegistry::Of(world()).Remove(this);
}

}  // namespace engine
