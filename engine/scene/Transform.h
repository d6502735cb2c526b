#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object, local to its parent. The
// game lives in the plane z = 0 and turns about z.
//
// World values are kept once computed, since the game reads them far more
// often than it moves things; every change of a local value or of the
// parent drops them for the object and everything below it.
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
  virtual void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Drop(kMatrix | kInverse | kPosition, kMatrix | kInverse | kPosition);
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = q;
    // Its own world position does not turn with it; what hangs below does.
    Drop(kMatrix | kInverse | kRotation, kMatrix | kInverse | kRotation | kPosition);
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Drop(kMatrix | kInverse | kScale, kMatrix | kInverse | kScale | kPosition);
  }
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
  // The placement in the parent alone: translate, turn, scale.
  glm::mat4 LocalMatrix() const { return LocalMatrixAt(localPosition()); }
  const glm::mat4& LocalToWorld() const;
  const glm::mat4& WorldToLocal() const;

  // Copies pose and, for rectangles, layout values.
  virtual void CopyFrom(const Transform& other);

  // Drops the kept world values here and below; the scene calls it when the
  // object moves to another parent.
  void WorldChanged() { Drop(kEverything, kEverything); }

 protected:
  // Rectangles keep nothing: their local position follows layout values
  // that change without telling anyone.
  virtual bool KeepsWorld() const { return true; }
  glm::mat4 LocalMatrixAt(Vec3 position) const;
  // Works the world matrix out afresh into world_.
  virtual void WorkOutWorld() const;

  // The world matrix as last worked out: kept while the bit says so, else
  // scratch (always, for a rect).
  mutable glm::mat4 world_{1.0f};

  SceneObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};

 private:
  enum Kept : uint8_t {
    kMatrix = 1,
    kInverse = 2,
    kRotation = 4,
    kPosition = 8,
    kScale = 16,
    kEverything = 31
  };
  bool Has(Kept value) const { return (kept_ & value) != 0; }
  // A world value may be kept only while the parent keeps its own, so an
  // object that keeps nothing has nothing kept below it either.
  bool MayKeep(const Transform* parent, Kept value) const {
    return KeepsWorld() && (!parent || parent->Has(value));
  }
  // Drops the values a change makes stale: `own` here, `below` everywhere
  // under it. Each world value is worked out from its parent's (above), so
  // an object that keeps nothing has nothing kept below it either.
  void Drop(int own, int below);

  mutable uint8_t kept_ = 0;
  mutable glm::mat4 worldInverse_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldPosition_{0, 0, 0};
  mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace engine
