/*
 * Reads JSON values into the fields that the Visit calls name, leaving a field as it was when its
 * value is absent or unsuitable. A stack of frames follows the object or array being read:
 * BeginRecord and BeginList push a frame, the matching End calls pop it, and Take fetches values
 * from the top one. Visits convert what Take returns and send faults to the sink with that value's
 * path. Frames also note the names asked for, so that leftover keys can be reported when a record
 * ends or Finish is called.
 */
#include "engine/content/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Assets.h"
#include "engine/scene/SceneObject.h"

namespace engine {

JsonFieldReader::JsonFieldReader(const JsonValue& fields, ReferenceResolver& resolver,
                                 const AssetRegistry* assets, ErrorSink sink)
    : resolver_(resolver), assets_(assets), sink_(std::move(sink)) {
  // The frame keeps a pointer to fields, which must therefore outlive the reader.
  frames_.push_back({&fields, "", 0, {}});
  if (!fields.is_object()) {
    sink_("", "fields must be an object, not " + JsonTypeName(fields));
    // With a null value Take returns nothing, so later visits change no field and add no further
    // messages.
    frames_.back().value = nullptr;
  }
}

// Call this after the last visit, because a root key not asked for by then is reported as unknown.
void JsonFieldReader::Finish() {
  if (!frames_.empty()) CheckUnread(frames_.front());
}

// Inside a frame at "items[2]", the name "color" gives "items[2].color"; at the root it is just
// "color".
std::string JsonFieldReader::PathOf(const char* name) const {
  const std::string& base = frames_.back().path;
  return base.empty() ? std::string(name) : base + "." + name;
}

// A name looks up a key of the current object, while a null name takes the next element of the
// current array. Null means there is nothing to read, and callers then leave their field alone.
// lastPath_ is set on the way, for Fail and PushFrame to use.
const JsonValue* JsonFieldReader::Take(const char* name) {
  Frame& f = frames_.back();
  if (!f.value) return nullptr;
  if (!name) {
    if (!f.value->is_array() || f.next >= f.value->size()) return nullptr;
    lastPath_ = f.path + "[" + std::to_string(f.next) + "]";
    return &(*f.value)[f.next++];
  }
  if (!f.value->is_object()) return nullptr;
  // Noted before the value is judged, so one of the wrong type is not reported a second time as
  // unknown.
  f.seen.emplace_back(name);
  lastPath_ = PathOf(name);
  auto it = f.value->find(name);
  return it == f.value->end() ? nullptr : &*it;
}

// Blames the value Take looked for last, so it has to run before the next Take.
void JsonFieldReader::Fail(const std::string& message) {
  sink_(lastPath_, message);
}

void JsonFieldReader::WrongType(const JsonValue& value, const char* expected) {
  Fail(std::string("expected ") + expected + ", found " + JsonTypeName(value));
}

void JsonFieldReader::CheckUnread(const Frame& frame) {
  // A null value stands for a record that was absent or has been reported already.
  if (!frame.value || !frame.value->is_object()) return;
  for (auto it = frame.value->begin(); it != frame.value->end(); ++it) {
    if (std::find(frame.seen.begin(), frame.seen.end(), it.key()) != frame.seen.end()) continue;
    sink_(frame.path.empty() ? it.key() : frame.path + "." + it.key(), "unknown field");
  }
}

// The frame inherits lastPath_, so the push must follow directly on the Take that found its value.
void JsonFieldReader::PushFrame(const JsonValue* value) {
  frames_.push_back({value, lastPath_, 0, {}});
}

void JsonFieldReader::Visit(const char* name, bool& v) {
  const JsonValue* j = Take(name);
  if (!j) return;
  if (!j->is_boolean()) return WrongType(*j, "true or false");
  v = j->get<bool>();
}

template <class T>
bool JsonFieldReader::ReadInteger(const char* name, T& v) {
  const JsonValue* j = Take(name);
  if (!j) return false;
  std::optional<int64_t> n = IntegerFromJson(*j);
  if (!n) {
    WrongType(*j, "an integer");
    return false;
  }
  // The range is tested in 64 bits before narrowing: 3000000000 for an int32_t field is reported
  // instead of wrapping.
  if (*n < int64_t(std::numeric_limits<T>::min()) || *n > int64_t(std::numeric_limits<T>::max())) {
    Fail("integer out of range");
    return false;
  }
  v = T(*n);
  return true;
}

void JsonFieldReader::Visit(const char* name, int32_t& v) {
  ReadInteger(name, v);
}

void JsonFieldReader::Visit(const char* name, int64_t& v) {
  ReadInteger(name, v);
}

// The converter's empty result covers a wrong type and bad content alike, so expected has to
// describe the whole accepted form.
template <class T, class Convert>
void JsonFieldReader::ReadConverted(const char* name, T& v, Convert convert, const char* expected) {
  const JsonValue* j = Take(name);
  if (!j) return;
  std::optional<T> value = convert(*j);
  if (!value) return WrongType(*j, expected);
  v = *value;
}

void JsonFieldReader::Visit(const char* name, float& v) {
  ReadConverted(name, v, FloatFromJson, "a number that fits a float");
}

void JsonFieldReader::Visit(const char* name, double& v) {
  const JsonValue* j = Take(name);
  if (!j) return;
  if (!j->is_number()) return WrongType(*j, "a number");
  v = j->get<double>();
}

void JsonFieldReader::Visit(const char* name, std::string& v) {
  const JsonValue* j = Take(name);
  if (!j) return;
  if (!j->is_string()) return WrongType(*j, "a string");
  v = j->get<std::string>();
}

void JsonFieldReader::Visit(const char* name, Vec2& v) {
  ReadConverted(name, v, Vec2FromJson, "[x, y]");
}

void JsonFieldReader::Visit(const char* name, Vec3& v) {
  ReadConverted(name, v, Vec3FromJson, "[x, y] or [x, y, z]");
}

void JsonFieldReader::Visit(const char* name, Color& v) {
  ReadConverted(name, v, ColorFromJson, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
}

namespace {

// [t, v] with both numbers.
bool TimedNumber(const JsonValue& key, float& t, float& v) {
  // t and v are written only after both numbers have converted.
  if (!key.is_array() || key.size() != 2) return false;
  std::optional<float> time = FloatFromJson(key[0]);
  std::optional<float> value = FloatFromJson(key[1]);
  if (!time || !value) return false;
  t = *time;
  v = *value;
  return true;
}

}  // namespace

// Gathers the keys in locals and writes to out only once the whole value has passed. A part left
// out gives SetKeys an empty list, or leaves the mode at Blend.
bool JsonFieldReader::ReadGradient(const JsonValue& value, Gradient& out, std::string& error) {
  if (!value.is_object()) {
    error =
        "expected a gradient {\"colors\": [...], \"alphas\": [...]}, found " + JsonTypeName(value);
    return false;
  }
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  Gradient::Mode mode = Gradient::Mode::Blend;
  for (auto it = value.begin(); it != value.end(); ++it) {
    const JsonValue& part = it.value();
    if (it.key() == "colors" && part.is_array()) {
      for (const JsonValue& key : part) {
        std::optional<float> t =
            key.is_array() && key.size() == 2 ? FloatFromJson(key[0]) : std::nullopt;
        // A bad shape or time leaves t empty, which leaves c empty too, so the single test below
        // catches every fault of the key.
        std::optional<Color> c = t ? ColorFromJson(key[1]) : std::nullopt;
        if (!c) {
          error = "gradient colour keys are [t, \"#RRGGBB\"]";
          return false;
        }
        // Opacity comes from the alphas list, so the colour's own alpha is replaced by 1. The
        // order also flips: JSON puts the time first, the key struct last.
        colors.push_back({c->WithAlpha(1), *t});
      }
    } else if (it.key() == "alphas" && part.is_array()) {
      for (const JsonValue& key : part) {
        float t = 0, a = 0;
        if (!TimedNumber(key, t, a)) {
          error = "gradient alpha keys are [t, alpha]";
          return false;
        }
        // The JSON key [0.25, 0.8] is stored as alpha 0.8 at time 0.25.
        alphas.push_back({a, t});
      }
    } else if (it.key() == "mode" && (part == "blend" || part == "fixed")) {
      mode = part == "fixed" ? Gradient::Mode::Fixed : Gradient::Mode::Blend;
    } else {
      // Known keys land here too when their value has the wrong form, such as "colors" holding a
      // string.
      error = "gradient key \"" + it.key() + "\" is unknown or malformed";
      return false;
    }
  }
  out.SetKeys(std::move(colors), std::move(alphas));
  out.mode = mode;
  return true;
}

void JsonFieldReader::Visit(const char* name, Gradient& v) {
  const JsonValue* j = Take(name);
  if (!j) return;
  std::string error;
  Gradient g;
  if (!ReadGradient(*j, g, error)) return Fail(error);
  v = std::move(g);
}

void JsonFieldReader::Visit(const char* name, Curve& v) {
  const JsonValue* j = Take(name);
  if (!j) return;
  if (!j->is_array()) return WrongType(*j, "a curve [[t, v], ...]");
  // A local list, so that a bad key halfway through leaves the old curve whole.
  std::vector<CurveKey> keys;
  for (const JsonValue& key : *j) {
    CurveKey k;
    if (!TimedNumber(key, k.time, k.value)) return Fail("curve keys are [t, v]");
    keys.push_back(k);
  }
  v.SetKeys(std::move(keys));
}

bool JsonFieldReader::ResolveTarget(const JsonValue& value, ReferenceTarget& out) {
  std::string error;
  if (!resolver_.Resolve(value, out, error)) {
    Fail(error);
    return false;
  }
  return true;
}

void JsonFieldReader::VisitObject(const char* name, SceneObject*& ref) {
  const JsonValue* j = Take(name);
  if (!j) return;
  // An explicit null clears the reference, whereas an absent key keeps it.
  if (j->is_null()) {
    ref = nullptr;
    return;
  }
  ReferenceTarget target;
  if (!ResolveTarget(*j, target)) return;
  if (target.component) return Fail("expected an object, the reference names a component");
  ref = target.object;
}

// Borrows VisitObject by handing it the transform's object. If the key is absent or faulty, object
// still equals before and ref is kept; a null clears it, and another object gives its transform.
void JsonFieldReader::VisitTransform(const char* name, Transform*& ref) {
  SceneObject* object = ref ? ref->gameObject() : nullptr;
  SceneObject* before = object;
  VisitObject(name, object);
  if (object != before) ref = object ? object->transform() : nullptr;
}

void JsonFieldReader::VisitComponent(const char* name, Component*& ref, const char* kindName,
                                     ComponentKindCheck isKind) {
  const JsonValue* j = Take(name);
  if (!j) return;
  if (j->is_null()) {
    ref = nullptr;
    return;
  }
  ReferenceTarget target;
  if (!ResolveTarget(*j, target)) return;
  if (target.component) {
    // A reference that names a component must match the kind itself; its object is not searched
    // for a better one.
    if (!isKind(target.component))
      return Fail(std::string("expected a ") + kindName + ", the reference names a " +
                  target.component->TypeName());
    ref = target.component;
    return;
  }
  // Relies on Resolve having set object when it succeeds without a component. The first match
  // wins, so if an object has two of the kind, the second must be referenced directly.
  for (auto& c : target.object->components()) {
    if (isKind(c.get())) {
      ref = c.get();
      return;
    }
  }
  Fail("object \"" + target.object->name() + "\" has no " + kindName);
}

template <class Asset, class Find>
void JsonFieldReader::ReadAsset(const char* name, const Asset*& ref, const char* kind, Find find) {
  const JsonValue* j = Take(name);
  if (!j) return;
  if (j->is_null()) {
    ref = nullptr;
    return;
  }
  // The temporary string lives until the call ends, so its c_str() stays valid inside WrongType.
  if (!j->is_string()) return WrongType(*j, (std::string("a ") + kind + " name").c_str());
  const std::string& assetName = j->get_ref<const std::string&>();
  // Without a registry each name is reported as unknown, though null still clears the field.
  const Asset* found = assets_ ? find(*assets_, assetName) : nullptr;
  if (!found) return Fail(std::string("unknown ") + kind + " \"" + assetName + "\"");
  ref = found;
}

void JsonFieldReader::VisitAsset(const char* name, const Sprite*& ref) {
  ReadAsset(name, ref, "sprite",
            [](const AssetRegistry& a, const std::string& n) { return a.FindSprite(n); });
}

void JsonFieldReader::VisitAsset(const char* name, const AudioClip*& ref) {
  ReadAsset(name, ref, "clip",
            [](const AssetRegistry& a, const std::string& n) { return a.FindClip(n); });
}

void JsonFieldReader::VisitAsset(const char* name, const Material*& ref) {
  ReadAsset(name, ref, "material",
            [](const AssetRegistry& a, const std::string& n) { return a.FindMaterial(n); });
}

// An empty name is accepted here, since FindFont answers it with the default font.
void JsonFieldReader::VisitAsset(const char* name, const Font*& ref) {
  ReadAsset(name, ref, "font",
            [](const AssetRegistry& a, const std::string& n) { return a.FindFont(n); });
}

// Pushes a frame even if the record is absent or of the wrong type, so EndRecord has one to pop.
// Its null value makes the visits in between leave their fields alone.
void JsonFieldReader::BeginRecord(const char* name) {
  const JsonValue* j = Take(name);
  if (j && !j->is_object()) {
    WrongType(*j, "an object");
    j = nullptr;
  }
  PushFrame(j);
}

void JsonFieldReader::EndRecord() {
  // Must run before the pop, which destroys the list of names seen.
  CheckUnread(frames_.back());
  frames_.pop_back();
}

// Returns the array's length, or currentSize without a usable array, so a caller that resizes to
// the result keeps its list. For an array of three, unnamed visits read elements 0, 1 and 2 in
// turn, and a fourth finds nothing.
size_t JsonFieldReader::BeginList(const char* name, size_t currentSize) {
  const JsonValue* j = Take(name);
  if (j && !j->is_array()) {
    WrongType(*j, "an array");
    j = nullptr;
  }
  PushFrame(j);
  return j ? j->size() : currentSize;
}

// Needs no check for unread keys, as array elements have no names.
void JsonFieldReader::EndList() {
  frames_.pop_back();
}

}  // namespace engine
