/*
 * Turns live scene objects into the JSON form of a scene file and that JSON into indented text. A
 * dump first collects the objects and numbers them, then writes the components once just to learn
 * which of them references must name by id, and then writes the real output. DumpNamer carries the
 * ids and that knowledge from one pass to the next. Destroyed objects are left out by the same
 * test in the collecting and the writing, so each object written has an id.
 */
#include "engine/content/SceneDump.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/content/JsonFieldWriter.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

std::string PathOf(const SceneObject* o) {
  std::string path;
  for (; o; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
  return path;
}

JsonValue SettingsJson(const SceneSettings& s) {
  const LayerSettings& layers = s.layers;
  JsonValue ignored = JsonValue::array();
  // b starts at a, so each pair is listed once, and a layer that ignores itself gives a pair of
  // the same name twice.
  for (size_t a = 0; a < layers.names.size(); ++a)
    for (size_t b = a; b < layers.names.size(); ++b)
      if (!layers.Meet(int(a), int(b)))
        ignored.push_back(JsonValue::array({layers.names[a], layers.names[b]}));
  JsonValue out = {{"fixedStep", FloatToJson(s.fixedStep)},
                   {"targetFrameRate", s.targetFrameRate},
                   {"layers", layers.names}};
  if (!ignored.empty()) out["ignoreCollisions"] = std::move(ignored);
  return out;
}

JsonValue TransformJson(const SceneObject& o) {
  const Transform* t = o.transform();
  JsonValue out = JsonValue::object();
  // A rect is placed by its anchors and offsets, so these are written in place of a position, with
  // the depth apart as "z".
  if (auto* r = dynamic_cast<const RectTransform*>(t)) {
    out["anchorMin"] = Vec2ToJson(r->anchorMin);
    out["anchorMax"] = Vec2ToJson(r->anchorMax);
    out["pivot"] = Vec2ToJson(r->pivot);
    out["anchoredPosition"] = Vec2ToJson(r->anchoredPosition);
    out["sizeDelta"] = Vec2ToJson(r->sizeDelta);
    out["z"] = FloatToJson(r->localZ);
  } else {
    out["position"] = Vec3ToJson(t->localPosition());
  }
  out["rotation"] = QuatToJson(t->localRotation());
  out["scale"] = Vec3ToJson(t->localScale());
  return out;
}

// Names references by the ids of the dump; notes which components need an
// id of their own because "object + type" would name another one.
class DumpNamer final : public ReferenceNamer {
 public:
  explicit DumpNamer(const std::vector<SceneObject*>& objects) {
    // Ids count from 1 in collection order: the third object is "o3".
    for (size_t i = 0; i < objects.size(); ++i) ids_[objects[i]] = "o" + std::to_string(i + 1);
  }

  const std::string* IdOf(const SceneObject* o) const {
    auto it = ids_.find(o);
    return it == ids_.end() ? nullptr : &it->second;
  }

  // The second component of object o3 is "o3.c2". The owner must be one of the dumped objects,
  // since its id is used without a test.
  std::string ComponentId(const Component* c) const {
    const auto& list = c->gameObject()->components();
    size_t index = 0;
    while (index < list.size() && list[index].get() != c) ++index;
    return *IdOf(c->gameObject()) + ".c" + std::to_string(index + 1);
  }

  bool NeedsId(const Component* c) const { return needIds_.count(c) > 0; }

  JsonValue NameObject(const SceneObject* o) override {
    if (const std::string* id = IdOf(o)) return {{"ref", *id}};
    return {{"path", PathOf(o)}};
  }

  JsonValue NameComponent(const Component* c) override {
    const SceneObject* o = c->gameObject();
    JsonValue out = NameObject(o);
    // "Object + type" finds the first match when it is loaded. That is enough for the first
    // component of its type, and it is the only form for an object outside the dump, which has no
    // id here.
    if (!IdOf(o) || FirstOfItsType(c)) {
      out["component"] = c->TypeName();
      return out;
    }
    // Remembered so that ComponentJson writes the matching "id" on the component itself.
    needIds_.insert(c);
    return {{"ref", ComponentId(c)}};
  }

 private:
  // Matches with isKind, as the loader does, so an earlier component of a derived type counts as
  // the first one. Types that are not registered are compared by name.
  static bool FirstOfItsType(const Component* c) {
    const ComponentRegistry::Kind* kind = c->world().registry().Find(c->TypeName());
    for (auto& other : c->gameObject()->components()) {
      bool sameKind =
          kind ? kind->isKind(other.get()) : std::string(other->TypeName()) == c->TypeName();
      if (sameKind) return other.get() == c;
    }
    return false;
  }

  std::unordered_map<const SceneObject*, std::string> ids_;
  std::set<const Component*> needIds_;
};

void Collect(SceneObject* o, std::vector<SceneObject*>& out) {
  if (o->destroyed()) return;
  out.push_back(o);
  for (SceneObject* child : o->children()) Collect(child, out);
}

JsonValue ComponentJson(Component& c, DumpNamer& namer) {
  JsonValue out = {{"type", c.TypeName()}};
  // Correct only after the first pass of DumpRoots: a component written early may be referenced by
  // one written later.
  if (namer.NeedsId(&c)) out["id"] = namer.ComponentId(&c);
  out["enabled"] = c.enabled();
  JsonFieldWriter writer(namer);
  c.Reflect(writer);
  if (!writer.result().empty()) out["fields"] = std::move(writer.result());
  return out;
}

JsonValue ObjectJson(SceneObject& o, DumpNamer& namer) {
  const LayerSettings& layers = o.scene()->settings.layers;
  JsonValue out = {
      {"id", *namer.IdOf(&o)}, {"name", o.name()}, {"active", o.activeSelf()}, {"tag", o.tag()}};
  // A layer number without a name is left out, because the file stores layers by name.
  if (o.layer() >= 0 && size_t(o.layer()) < layers.names.size())
    out["layer"] = layers.names[size_t(o.layer())];
  if (o.isRect()) out["rect"] = true;
  out["transform"] = TransformJson(o);
  JsonValue components = JsonValue::array();
  for (auto& c : o.components()) components.push_back(ComponentJson(*c, namer));
  if (!components.empty()) out["components"] = std::move(components);
  JsonValue children = JsonValue::array();
  for (SceneObject* child : o.children())
    if (!child->destroyed()) children.push_back(ObjectJson(*child, namer));
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

JsonValue DumpRoots(const Scene& scene, const std::vector<SceneObject*>& roots) {
  std::vector<SceneObject*> objects;
  for (SceneObject* root : roots) Collect(root, objects);
  DumpNamer namer(objects);
  // A first pass finds the components that references must name by id.
  for (SceneObject* o : objects)
    for (auto& c : o->components()) ComponentJson(*c, namer);
  JsonValue list = JsonValue::array();
  for (SceneObject* root : roots)
    if (!root->destroyed()) list.push_back(ObjectJson(*root, namer));
  return {{"settings", SettingsJson(scene.settings)}, {"objects", std::move(list)}};
}

// Text set by code may hold broken UTF-8; it must not stop a dump.
std::string Scalar(const JsonValue& v) {
  return v.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

// True for plain values and for arrays that hold no object at any depth, so [[0, 1], [1, 0]] fits
// on one line.
bool Inline(const JsonValue& v) {
  if (v.is_object()) return false;
  if (!v.is_array()) return true;
  return std::all_of(v.begin(), v.end(), [](const JsonValue& e) { return Inline(e); });
}

void WriteText(const JsonValue& v, size_t indent, std::string& out) {
  if (v.is_object() && !v.empty()) {
    out += "{\n";
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it != v.begin()) out += ",\n";
      out.append(indent + 2, ' ');
      // The key goes through Scalar to get its quotes and escapes.
      out += Scalar(JsonValue(it.key())) + ": ";
      WriteText(it.value(), indent + 2, out);
    }
    out += "\n" + std::string(indent, ' ') + "}";
  } else if (v.is_array() && !v.empty()) {
    // Arrays inside a flat array are flat too, so the indent passed down has no effect there.
    bool flat = Inline(v);
    out += flat ? "[" : "[\n";
    for (size_t i = 0; i < v.size(); ++i) {
      if (i > 0) out += flat ? ", " : ",\n";
      if (!flat) out.append(indent + 2, ' ');
      WriteText(v[i], indent + 2, out);
    }
    out += flat ? "]" : "\n" + std::string(indent, ' ') + "]";
  } else {
    // Plain values end here, and so do empty containers, as {} or [].
    out += Scalar(v);
  }
}

}  // namespace

std::string SceneDump::ToText(const JsonValue& file) {
  std::string out;
  WriteText(file, 0, out);
  return out + "\n";
}

JsonValue SceneDump::Dump(Scene& scene) {
  return DumpRoots(scene, scene.roots());
}

JsonValue SceneDump::DumpObject(SceneObject& object) {
  return DumpRoots(*object.scene(), {&object});
}

}  // namespace engine
