#pragma once
// One field list per component or record serves the scene loader, the copy
// made by Instantiate and debug dumps:
//
//   void Reflect(engine::FieldVisitor& v) override {
//     engine::Field(v, "Hp", Hp);
//     engine::Field(v, "Joints", Joints);
//   }
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class Component;
class Transform;
struct Sprite;
struct AudioClip;
struct Material;
struct Font;

// Checks that a component is of the field's declared kind.
using ComponentKindCheck = bool (*)(const Component*);

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Visit(const char* name, bool& v) = 0;
  virtual void Visit(const char* name, int32_t& v) = 0;
  virtual void Visit(const char* name, int64_t& v) = 0;
  virtual void Visit(const char* name, float& v) = 0;
  virtual void Visit(const char* name, double& v) = 0;
  virtual void Visit(const char* name, std::string& v) = 0;
  virtual void Visit(const char* name, Vec2& v) = 0;
  virtual void Visit(const char* name, Vec3& v) = 0;
  virtual void Visit(const char* name, Color& v) = 0;
  virtual void Visit(const char* name, Gradient& v) = 0;
  virtual void Visit(const char* name, Curve& v) = 0;

  // References into the scene. kindName is the declared kind ("UnitController").
  virtual void VisitObject(const char* name, SceneObject*& ref) = 0;
  virtual void VisitComponent(const char* name, Component*& ref, const char* kindName,
                              ComponentKindCheck isKind) = 0;
  virtual void VisitTransform(const char* name, Transform*& ref) = 0;

  // Assets by name.
  virtual void VisitAsset(const char* name, const Sprite*& ref) = 0;
  virtual void VisitAsset(const char* name, const AudioClip*& ref) = 0;
  virtual void VisitAsset(const char* name, const Material*& ref) = 0;
  virtual void VisitAsset(const char* name, const Font*& ref) = 0;

  // Nested records and lists. BeginList gets the current size and returns
  // the size the list must have; elements are then visited with a null name.
  virtual void BeginRecord(const char* name) = 0;
  virtual void EndRecord() = 0;
  virtual size_t BeginList(const char* name, size_t currentSize) = 0;
  virtual void EndList() = 0;
};

template <class T>
concept Reflectable = requires(T t, FieldVisitor& v) {
  t.Reflect(v);
};

template <class T>
void Field(FieldVisitor& v, const char* name, T& value);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
bool IsKind(const Component* c);
}  // namespace detail

template <class T>
void Field(FieldVisitor& v, const char* name, T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> ||
                std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
                std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color> ||
                std::is_same_v<T, Gradient> || std::is_same_v<T, Curve>) {
    v.Visit(name, value);
  } else if constexpr (std::is_enum_v<T>) {
    int32_t raw = static_cast<int32_t>(value);
    v.Visit(name, raw);
    value = static_cast<T>(raw);
  } else if constexpr (std::is_same_v<T, const Sprite*> || std::is_same_v<T, const AudioClip*> ||
                       std::is_same_v<T, const Material*> || std::is_same_v<T, const Font*>) {
    // Before the reference kinds: an asset type may only be forward-declared.
    v.VisitAsset(name, value);
  } else if constexpr (std::is_same_v<T, SceneObject*>) {
    v.VisitObject(name, value);
  } else if constexpr (std::is_pointer_v<T> &&
                       std::is_base_of_v<Transform, std::remove_pointer_t<T>>) {
    Transform* t = value;
    v.VisitTransform(name, t);
    value = static_cast<T>(t);
  } else if constexpr (std::is_pointer_v<T> &&
                       std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
    using Kind = std::remove_pointer_t<T>;
    Component* c = value;
    v.VisitComponent(name, c, Kind::kTypeName, &detail::IsKind<Kind>);
    value = static_cast<T>(c);
  } else if constexpr (detail::IsOptional<T>::value) {
    // A record of a presence flag and the value: {"has": true, "value": ...}.
    v.BeginRecord(name);
    bool has = value.has_value();
    typename T::value_type inner = value.value_or(typename T::value_type{});
    v.Visit("has", has);
    Field(v, "value", inner);
    v.EndRecord();
    if (has)
      value = std::move(inner);
    else
      value.reset();
  } else if constexpr (detail::IsVector<T>::value) {
    size_t n = v.BeginList(name, value.size());
    value.resize(n);
    for (auto& element : value) Field(v, nullptr, element);
    v.EndList();
  } else if constexpr (Reflectable<T>) {
    v.BeginRecord(name);
    value.Reflect(v);
    v.EndRecord();
  } else {
    static_assert(sizeof(T) == 0, "field type has no reflection");
  }
}

}  // namespace engine
