#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct CanvasCameraView;

// An orthographic camera over the plane z = 0; it sits at negative z and
// looks along +z, so a viewport point's z is the distance in front of it.
// Screen points are in pixels with the origin at the bottom-left; viewport
// points run 0..1. The picture is the device's screen unless a pixel size
// is set.
class Camera final : public Component {
  RB_COMPONENT(Camera)
 public:
  float orthographicSize = 5;  // half-height in world units
  Color backgroundColor = Color::Black();
  int depth = 0;         // higher draws later
  bool overlay = false;  // draws the interface
  bool clearColor = true;

  // A fixed picture size in pixels; zero or less follows the device's screen.
  void SetPixelSize(int width, int height);
  int pixelWidth() const;
  int pixelHeight() const;

  float aspect() const;  // screen width / height
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

  // The active camera tagged "MainCamera" (the overlay camera), or null.
  static Camera* Main();
  // What the camera on an object shows, for interface canvases placed in
  // front of it; false when the object has no active camera.
  static bool ViewOf(const SceneObject* cameraObject, CanvasCameraView* view);

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec3 position() const;
  int fixedWidth_ = 0;
  int fixedHeight_ = 0;
};

}  // namespace engine
