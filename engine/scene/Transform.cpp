#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? p->transform() : nullptr;
}

size_t Transform::childCount() const {
  return owner_->childCount();
}

Transform* Transform::GetChild(size_t index) const {
  SceneObject* child = owner_->GetChild(index);
  return child ? child->transform() : nullptr;
}

Vec3 Transform::localEulerAngles() const {
  return math::ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(Vec3 degrees) {
  SetLocalRotation(math::Euler(degrees));
}

// Positions are read thousands of times a frame in a crowded round, most of
// them of objects that did not move since the last read.
Vec3 Transform::position() const {
  if (Has(kPosition)) return worldPosition_;
  Transform* p = parent();
  Vec3 world = p ? p->TransformPoint(localPosition()) : localPosition();
  if (MayKeep(p, kMatrix)) {
    worldPosition_ = world;
    kept_ |= kPosition;
  }
  return world;
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
  if (Has(kRotation)) return worldRotation_;
  Transform* p = parent();
  Quat world = p ? p->rotation() * localRotation_ : localRotation_;
  if (MayKeep(p, kRotation)) {
    worldRotation_ = world;
    kept_ |= kRotation;
  }
  return world;
}

void Transform::SetRotation(Quat q) {
  Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

Vec3 Transform::eulerAngles() const {
  return math::ToEuler(rotation());
}
void Transform::SetEulerAngles(Vec3 degrees) {
  SetRotation(math::Euler(degrees));
}

// Asked for every collider at every step, through every parent.
Vec3 Transform::lossyScale() const {
  if (Has(kScale)) return worldScale_;
  Transform* p = parent();
  Vec3 world = p ? p->lossyScale() * localScale_ : localScale_;
  if (MayKeep(p, kScale)) {
    worldScale_ = world;
    kept_ |= kScale;
  }
  return world;
}

Vec3 Transform::up() const {
  return rotation() * Vec3(0, 1, 0);
}
void Transform::SetUp(Vec3 dir) {
  SetRotation(math::UpRotation(dir));
}
Vec3 Transform::right() const {
  return rotation() * Vec3(1, 0, 0);
}
void Transform::SetRight(Vec3 dir) {
  SetRotation(math::RightRotation(dir));
}

void Transform::Rotate(Vec3 eulerDegrees) {
  SetLocalRotation(glm::normalize(localRotation_ * math::Euler(eulerDegrees)));
}

glm::mat4 Transform::LocalMatrixAt(Vec3 position) const {
  return glm::translate(glm::mat4(1), position) * glm::mat4_cast(localRotation_) *
         glm::scale(glm::mat4(1), localScale_);
}

void Transform::WorkOutWorld() const {
  const Transform* p = parent();
  world_ = p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

// Handed out by reference: a copy of the matrix for each of the thousands of
// points a frame turns to world space showed. An object that may not keep
// its matrix (below a rect) works it out afresh into the same place.
const glm::mat4& Transform::LocalToWorld() const {
  if (Has(kMatrix)) return world_;
  WorkOutWorld();
  if (MayKeep(parent(), kMatrix)) kept_ |= kMatrix;
  return world_;
}

const glm::mat4& Transform::WorldToLocal() const {
  if (Has(kInverse)) return worldInverse_;
  worldInverse_ = glm::inverse(LocalToWorld());
  if (Has(kMatrix)) kept_ |= kInverse;
  return worldInverse_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(LocalToWorld() * glm::vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(WorldToLocal() * glm::vec4(world, 1));
}

Vec3 Transform::TransformDirection(Vec3 local) const {
  return rotation() * local;
}

void Transform::CopyFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  WorldChanged();
}

void Transform::Drop(int own, int below) {
  if (kept_ == 0) return;
  kept_ &= uint8_t(~own);
  for (SceneObject* child : owner_->children()) child->transform()->Drop(below, below);
}

}  // namespace engine
