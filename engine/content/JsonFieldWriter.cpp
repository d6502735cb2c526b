/*
 * Collects the fields of a component or record in a JSON tree while its Reflect visits them by
 * name. Plain values go straight into the innermost open container through Put. A record or list
 * is opened on a stack, filled by the visits that follow, and put into its parent when it is
 * closed, so Begin and End calls must pair up.
 */
#include "engine/content/JsonFieldWriter.h"

#include "engine/content/Assets.h"
#include "engine/scene/SceneObject.h"

namespace engine {

JsonFieldWriter::JsonFieldWriter(ReferenceNamer& namer) : namer_(namer) {
  // The root object sits at the bottom of the stack, and result() hands it out.
  stack_.push_back(JsonValue::object());
}

// A value with a name goes into an object and one without a name into an array; in any other
// combination it is dropped.
void JsonFieldWriter::Put(const char* name, JsonValue value) {
  JsonValue& top = stack_.back();
  if (name && top.is_object())
    top[name] = std::move(value);
  else if (!name && top.is_array())
    top.push_back(std::move(value));
}

void JsonFieldWriter::Open(const char* name, JsonValue container) {
  names_.emplace_back(name ? name : "");
  stack_.push_back(std::move(container));
}

void JsonFieldWriter::Close() {
  // The root has no parent or name, so an End call without a Begin leaves it in place.
  if (stack_.size() < 2) return;
  JsonValue done = std::move(stack_.back());
  stack_.pop_back();
  std::string name = std::move(names_.back());
  names_.pop_back();
  // Inside a list the stored name is an empty placeholder, so null is passed to make Put append.
  Put(stack_.back().is_object() ? name.c_str() : nullptr, std::move(done));
}

void JsonFieldWriter::Visit(const char* name, Gradient& v) {
  JsonValue colors = JsonValue::array();
  // Color keys leave out alpha because the alpha keys carry it at times of their own.
  for (const GradientColorKey& k : v.colorKeys())
    colors.push_back(JsonValue::array({FloatToJson(k.time), ColorToJson(k.color, false)}));
  JsonValue alphas = JsonValue::array();
  for (const GradientAlphaKey& k : v.alphaKeys())
    alphas.push_back(JsonValue::array({FloatToJson(k.time), FloatToJson(k.alpha)}));
  JsonValue g = {{"colors", std::move(colors)}, {"alphas", std::move(alphas)}};
  // The mode is written only when it is Fixed; otherwise the key is absent.
  if (v.mode == Gradient::Mode::Fixed) g["mode"] = "fixed";
  Put(name, std::move(g));
}

void JsonFieldWriter::Visit(const char* name, Curve& v) {
  JsonValue keys = JsonValue::array();
  for (const CurveKey& k : v.keys())
    keys.push_back(JsonValue::array({FloatToJson(k.time), FloatToJson(k.value)}));
  Put(name, std::move(keys));
}

void JsonFieldWriter::VisitObject(const char* name, SceneObject*& ref) {
  Put(name, ref ? namer_.NameObject(ref) : JsonValue(nullptr));
}

void JsonFieldWriter::VisitComponent(const char* name, Component*& ref, const char*,
                                     ComponentKindCheck) {
  Put(name, ref ? namer_.NameComponent(ref) : JsonValue(nullptr));
}

void JsonFieldWriter::VisitTransform(const char* name, Transform*& ref) {
  // A transform is written as a reference to the object that owns it.
  Put(name, ref ? namer_.NameObject(ref->gameObject()) : JsonValue(nullptr));
}

template <class Asset>
void JsonFieldWriter::PutAsset(const char* name, const Asset* asset) {
  Put(name, asset ? JsonValue(asset->name) : JsonValue(nullptr));
}

void JsonFieldWriter::VisitAsset(const char* name, const Sprite*& ref) {
  PutAsset(name, ref);
}

void JsonFieldWriter::VisitAsset(const char* name, const AudioClip*& ref) {
  PutAsset(name, ref);
}

void JsonFieldWriter::VisitAsset(const char* name, const Material*& ref) {
  PutAsset(name, ref);
}

void JsonFieldWriter::VisitAsset(const char* name, const Font*& ref) {
  PutAsset(name, ref);
}

}  // namespace engine
