#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object, local to its parent. The
// game lives in the plane z = 0 and turns about z.
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject* gameObject() const { return owner_; }
  Transform* parent() const;
  size_t childCount() const;
  Transform* GetChild(size_t index) const;

  // Virtual: rectangles derive their local position from their layout.
  virtual Vec3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { localRotation_ = q; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);

  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  Vec3 lossyScale() const;

  // +y and +x in world space; setting them turns the object about z.
  Vec3 up() const;
  void SetUp(Vec3 dir);
  Vec3 right() const;
  void SetRight(Vec3 dir);

  // Rotates by Euler angles in local space.
  void Rotate(Vec3 eulerDegrees);
  void RotateZ(float degrees) { Rotate({0, 0, degrees}); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;
  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const;

  // Copies pose and, for rectangles, layout values.
  virtual void CopyFrom(const Transform& other);

 protected:
  SceneObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
