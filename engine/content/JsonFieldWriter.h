/*
 * Turns the visits of a component's Reflect into JSON, using the same FieldVisitor interface as
 * the reader. Numbers, vectors and colors go through the conversions of JsonValues, assets are
 * written by name, and references are left to a ReferenceNamer, which knows the ids in use.
 * result() is complete once each opened record and list has been closed.
 */
#pragma once
#include <vector>

#include "engine/content/JsonValues.h"
#include "engine/scene/Reflect.h"

namespace engine {

// Says how a reference is written: {"ref": ...}, {"path": ...} or null.
class ReferenceNamer {
 public:
  virtual ~ReferenceNamer() = default;
  // JsonFieldWriter writes null by itself, so it calls this and NameComponent only with a real
  // pointer.
  virtual JsonValue NameObject(const SceneObject* object) = 0;
  virtual JsonValue NameComponent(const Component* component) = 0;
};

// Writes a component's (or record's) fields as a JSON object in the form
// the scene loader reads.
class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(ReferenceNamer& namer);

  // The fields written so far.
  JsonValue& result() { return stack_.front(); }

  void Visit(const char* name, bool& v) override { Put(name, v); }
  void Visit(const char* name, int32_t& v) override { Put(name, v); }
  void Visit(const char* name, int64_t& v) override { Put(name, v); }
  // A float takes the shortest decimal: 0.1f is written as 0.1, not as 0.10000000149011612.
  void Visit(const char* name, float& v) override { Put(name, FloatToJson(v)); }
  void Visit(const char* name, double& v) override { Put(name, v); }
  void Visit(const char* name, std::string& v) override { Put(name, v); }
  void Visit(const char* name, Vec2& v) override { Put(name, Vec2ToJson(v)); }
  void Visit(const char* name, Vec3& v) override { Put(name, Vec3ToJson(v)); }
  void Visit(const char* name, Color& v) override { Put(name, ColorToJson(v)); }
  void Visit(const char* name, Gradient& v) override;
  void Visit(const char* name, Curve& v) override;
  void VisitObject(const char* name, SceneObject*& ref) override;
  void VisitComponent(const char* name, Component*& ref, const char* kindName,
                      ComponentKindCheck isKind) override;
  void VisitTransform(const char* name, Transform*& ref) override;
  void VisitAsset(const char* name, const Sprite*& ref) override;
  void VisitAsset(const char* name, const AudioClip*& ref) override;
  void VisitAsset(const char* name, const Material*& ref) override;
  void VisitAsset(const char* name, const Font*& ref) override;
  void BeginRecord(const char* name) override { Open(name, JsonValue::object()); }
  void EndRecord() override { Close(); }
  // Returning the current size leaves the length of the visited list as it is.
  size_t BeginList(const char* name, size_t currentSize) override {
    Open(name, JsonValue::array());
    return currentSize;
  }
  void EndList() override { Close(); }

 private:
  void Put(const char* name, JsonValue value);
  // Opens a container that is kept aside until the matching Close puts it into its parent.
  void Open(const char* name, JsonValue container);
  void Close();
  template <class Asset>
  void PutAsset(const char* name, const Asset* asset);

  // Held by reference, so the namer must outlive the writer.
  ReferenceNamer& namer_;
  // The open containers; names_[i] is the key of stack_[i + 1] in stack_[i].
  std::vector<JsonValue> stack_;
  std::vector<std::string> names_;
};

}  // namespace engine
