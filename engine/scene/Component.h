#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/Reflect.h"
#include "engine/tasks/Task.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;

enum CallbackBits : uint32_t {
  kHasUpdate = 1u << 0,
  kHasFixedUpdate = 1u << 1,
  kHasLateUpdate = 1u << 2,
};

// Base of every scene component. Lifecycle: Awake when created on an active
// object (or when its object first becomes active), OnEnable/OnDisable on
// every change of effective activity, Start once before the first Update.
class Component {
 public:
  Component() = default;
  // Copies are made by Instantiate: only the enabled flag of the identity
  // carries over; fields are copied by the derived class's copy.
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  SceneObject* gameObject() const { return object_; }
  Transform* transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;

  // Tasks owned by this component (refused while it is not active and enabled).
  TaskHandle StartTask(Task task);
  void StopTask(const TaskHandle& handle);
  void StopAllTasks();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
  virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
  virtual void OnCollisionEnter2D(const Collision2D& c) { (void)c; }
  virtual void OnCollisionExit2D(const Collision2D& c) { (void)c; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  // A message from the host application addressed to this object by name.
  virtual void OnHostMessage(const std::string& method, const std::string& message) {
    (void)method;
    (void)message;
  }

  virtual void Reflect(FieldVisitor& v) { (void)v; }
  // The component as a collider, or null: asked for every hit of every ray
  // and every fighter's own shapes, often enough that a dynamic_cast showed.
  virtual Collider2D* AsCollider2D() { return nullptr; }
  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual uint32_t CallbackMask() const = 0;

  static constexpr const char* kTypeName = "Component";

 private:
  friend class SceneObject;
  friend class Scene;
  friend class World;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;  // effective activity as last reported
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

template <class T>
constexpr uint32_t CallbackMaskOf() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHasUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    m |= kHasFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    m |= kHasLateUpdate;
  return m;
}

namespace detail {
template <class T>
bool IsKind(const Component* c) {
  return dynamic_cast<const T*>(c) != nullptr;
}
}  // namespace detail

}  // namespace engine

// Declares the identity of a concrete component class. The kind name is
// read only when the class is registered or looked up by kind, which a
// component private to one file may never be.
#define RB_COMPONENT(Type)                                         \
 public:                                                           \
  [[maybe_unused]] static constexpr const char* kTypeName = #Type; \
  const char* TypeName() const override {                          \
    return #Type;                                                  \
  }                                                                \
  std::unique_ptr<::engine::Component> Clone() const override {    \
    return std::make_unique<Type>(*this);                          \
  }                                                                \
  uint32_t CallbackMask() const override {                         \
    return ::engine::CallbackMaskOf<Type>();                       \
  }

// Declares the kind name of an abstract component class.
#define RB_ABSTRACT_COMPONENT(Type) \
 public:                            \
  [[maybe_unused]] static constexpr const char* kTypeName = #Type;
