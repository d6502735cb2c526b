#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/content/JsonValues.h"
#include "engine/scene/Reflect.h"

namespace engine {

class AssetRegistry;

// What a reference in a scene file names: an object, or one component of it.
struct ReferenceTarget {
  SceneObject* object = nullptr;
  Component* component = nullptr;  // set when the reference named a component
};

// Looks up {"ref": ...} and {"path": ...} values for a JsonFieldReader.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  // False with a message when the value names nothing.
  virtual bool Resolve(const JsonValue& reference, ReferenceTarget& out, std::string& error) = 0;
};

// Reads a component's (or record's) fields from a JSON object by name.
// Absent fields keep their values; a wrong JSON type, an unknown name or a
// dangling reference is reported to the sink with the field's path
// ("onClick[0].target") and leaves the field as it was.
class JsonFieldReader final : public FieldVisitor {
 public:
  using ErrorSink = std::function<void(const std::string& field, const std::string& message)>;

  JsonFieldReader(const JsonValue& fields, ReferenceResolver& resolver, const AssetRegistry* assets,
                  ErrorSink sink);

  // Reports the keys nobody asked for; call after Reflect.
  void Finish();

  void Visit(const char* name, bool& v) override;
  void Visit(const char* name, int32_t& v) override;
  void Visit(const char* name, int64_t& v) override;
  void Visit(const char* name, float& v) override;
  void Visit(const char* name, double& v) override;
  void Visit(const char* name, std::string& v) override;
  void Visit(const char* name, Vec2& v) override;
  void Visit(const char* name, Vec3& v) override;
  void Visit(const char* name, Color& v) override;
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
  void BeginRecord(const char* name) override;
  void EndRecord() override;
  size_t BeginList(const char* name, size_t currentSize) override;
  void EndList() override;

 private:
  struct Frame {
    const JsonValue* value = nullptr;  // null: absent or faulty, nothing to read
    std::string path;                  // of the record or list itself
    size_t next = 0;                   // next element of a list
    std::vector<std::string> seen;     // keys read from a record
  };

  // The value for name in the current frame, or null when absent.
  const JsonValue* Take(const char* name);
  std::string PathOf(const char* name) const;
  void Fail(const std::string& message);
  void WrongType(const JsonValue& value, const char* expected);
  void CheckUnread(const Frame& frame);
  bool ResolveTarget(const JsonValue& value, ReferenceTarget& out);
  template <class T>
  bool ReadInteger(const char* name, T& v);
  // Reads name through convert (JSON -> optional value); a value it refuses
  // is reported as not being `expected`.
  template <class T, class Convert>
  void ReadConverted(const char* name, T& v, Convert convert, const char* expected);
  template <class Asset, class Find>
  void ReadAsset(const char* name, const Asset*& ref, const char* kind, Find find);
  bool ReadGradient(const JsonValue& value, Gradient& out, std::string& error);
  void PushFrame(const JsonValue* value);

  ReferenceResolver& resolver_;
  const AssetRegistry* assets_;
  ErrorSink sink_;
  std::vector<Frame> frames_;
  std::string lastPath_;
};

}  // namespace engine
