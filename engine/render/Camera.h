#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// An orthographic camera looking down -z at the plane. Screen points are in
// pixels with the origin at the bottom-left; viewport points run 0..1.
class Camera final : public Component {
  RB_COMPONENT(Camera)
 public:
  float orthographicSize = 5;  // half-height in world units
  Color backgroundColor = Color::Black();
  int depth = 0;          // higher draws later
  bool overlay = false;   // draws the interface
  bool clearColor = true;

  float aspect() const;  // screen width / height
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

  // The camera of the scene tagged "MainCamera" (the overlay camera).
  static Camera* Main();

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
