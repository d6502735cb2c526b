/*
 * Builds live scene objects from a scene file and the files it extends and includes. The Loader
 * works in phases: it first describes the files as ObjectNode and ComponentNode trees and collects
 * their ids, then applies settings, creates objects and components, and only then reads field
 * values, so a reference may point at something declared later or in another file. Nodes and
 * queued jobs point into the parsed JSON, which the Loader owns until the load ends. Faults are
 * collected in the report and the work goes on; a single new one makes Run undo the load.
 */
#include "engine/content/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonValues.h"
#include "engine/content/LoadValidators.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Limits that keep hostile files from exhausting the stack or the memory.
constexpr int kMaxDepth = 128;
// Counts the files in one chain, the loaded file included: a 32nd file still opens, a 33rd is
// refused.
constexpr size_t kMaxIncludeDepth = 32;
// Instances multiply, so a short file can ask for a great many objects: templates that each hold
// ten instances of the next grow tenfold with every level.
constexpr size_t kMaxObjects = 100000;
constexpr uintmax_t kMaxFileBytes = 64u << 20;

struct Document {
  std::string path;  // as opened; also the name used in errors
  JsonValue root;
};

struct ObjectNode;

// A component as written in a file. The pointers lead into the Document's JSON, and fields stays
// null when the key is absent or has the wrong type. One node can give rise to several components,
// one for its own object and one for each copy.
struct ComponentNode {
  const JsonValue* json = nullptr;
  const JsonValue* fields = nullptr;
  ObjectNode* owner = nullptr;
  std::string type;
  bool enabled = true;
  Component* primary = nullptr;  // the one made where the node stands
};

// An object as written in a file, either plain or an instance of a template. A template is no
// special kind: an object with an id can serve as one and is also built where it stands. primary
// stays null until that happens, and for good if it fails.
struct ObjectNode {
  const JsonValue* json = nullptr;
  const Document* doc = nullptr;
  std::string path;  // names from the root, for errors
  std::string name;
  std::string instanceOf;  // empty: a plain object
  std::vector<ObjectNode*> children;
  std::vector<ComponentNode*> components;
  SceneObject* primary = nullptr;
};

// The objects and components made for one copy of a template, by the node
// they were made from. Lookups fall back to the enclosing copy, then to the
// nodes' own objects, which is how a copy's references are remapped.
struct CopyContext {
  const CopyContext* outer = nullptr;
  std::unordered_map<const ObjectNode*, SceneObject*> objects;
  std::unordered_map<const ComponentNode*, Component*> components;
};

// What an id names: object or component is set, not both. Objects and components share one set of
// ids across the files of a load.
struct IdEntry {
  ObjectNode* object = nullptr;
  ComponentNode* component = nullptr;
  const Document* doc = nullptr;
};

// One JSON object of field values waiting to be read into a component. context decides which copy
// its references land in, and report is false inside copies, where the template's own object
// already reports the same faults.
struct FieldJob {
  Component* component;
  const JsonValue* fields;
  const Document* doc;
  const CopyContext* context;
  bool report;
};

const std::vector<std::string> kPlainKeys = {"id",   "name",      "active",     "tag",     "layer",
                                             "rect", "transform", "components", "children"};
// An instance takes its components and its kind of transform from the template, so "components"
// and "rect" are left out here.
const std::vector<std::string> kInstanceKeys = {
    "id", "name", "active", "tag", "layer", "instanceOf", "transform", "overrides", "children"};
const std::vector<std::string> kComponentKeys = {"type", "id", "enabled", "fields"};

bool Allowed(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Walks up the live parents, so an error inside a copy shows where that copy sits, while
// ObjectNode::path shows where the template was written.
std::string ObjectPath(const SceneObject* o) {
  std::string path;
  for (; o; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
  return path;
}

// Only regular files of a sane size: an include may name anything.
bool ReadSceneFile(const std::string& path, JsonValue& out, std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    error = "no such file";
    return false;
  }
  // Checked before the file is read into memory. If the size can't be had, file_size returns the
  // largest uintmax_t, which also ends up here.
  if (fs::file_size(path, ec) > kMaxFileBytes) {
    error = "the file is too large";
    return false;
  }
  return ReadJsonFile(path, out, error);
}

class Loader;

// Resolves references as seen from one copy of a template, or from the plain scene when context is
// null. Resolve is defined after Loader because it calls its members.
class ContextResolver final : public ReferenceResolver {
 public:
  ContextResolver(Loader& loader, const CopyContext* context)
      : loader_(loader), context_(context) {}
  bool Resolve(const JsonValue& reference, ReferenceTarget& out, std::string& error) override;

 private:
  Loader& loader_;
  const CopyContext* context_;
};

class Loader {
 public:
  Loader(World& world, Scene& scene, LoadReport& report)
      : world_(world), scene_(scene), report_(report) {}

  // Runs the phases in the order they depend on each other. Settings come before building because
  // a "layer" key is looked up by name, and field jobs come after building because references need
  // their targets to exist. BeginLoading and EndLoading bracket both outcomes.
  bool Run(std::unique_ptr<Document> top) {
    // The report may arrive with errors from earlier work; only those added from here on make this
    // load fail.
    size_t errorsBefore = report_.errors().size();
    SceneSettings settingsBefore = scene_.settings;
    scene_.BeginLoading();
    AddDocument(std::move(top), {}, true);
    for (const Document* doc : settingsDocuments_) ApplySettings(*doc);
    for (ObjectNode* node : topLevel_) {
      if (SceneObject* o = Build(node, nullptr, nullptr, false)) roots_.push_back(o);
    }
    QueueSceneOverrides();
    // For one component the queue holds its own fields first, then instance overrides, then a
    // file's overrides. The reader leaves absent fields alone, so a later job changes only the
    // fields it names: a speed of 2 in the template and 5 in the instance ends as 5, and the other
    // fields stay.
    for (const FieldJob& job : jobs_) ReadFields(job);
    // Validators see components with their fields read and references set. They run even after
    // earlier errors, so one load reports as much as it can.
    RunValidators();
    bool ok = report_.errors().size() == errorsBefore;
    if (!ok) {
      // Destroying the roots takes their subtrees along. The flush completes this before the
      // settings are put back and EndLoading runs.
      for (SceneObject* root : roots_) scene_.Destroy(root);
      scene_.FlushDestroyed();
      scene_.settings = settingsBefore;
    }
    scene_.EndLoading();
    return ok;
  }

  // Reads and describes a file and, first, the scene it extends and
  // everything it includes. A loaded file and the scenes it extends are
  // whole scenes: they alone may carry settings.
  void AddDocument(std::unique_ptr<Document> doc, std::vector<std::string> chain, bool whole) {
    const Document* d = doc.get();
    documents_.push_back(std::move(doc));
    // chain is a by-value copy holding the files from the loaded one down to this one, so sibling
    // includes don't see each other in it.
    chain.push_back(d->path);
    const JsonValue& root = d->root;
    if (!root.is_object())
      return Error(d, "", "", "a scene file is a JSON object, not " + JsonTypeName(root));
    for (auto it = root.begin(); it != root.end(); ++it) {
      const std::string& key = it.key();
      if (key == "settings" || key == "extends") {
        if (!whole)
          Error(
              d, "", key,
              "\"" + key + "\" belongs in the scene file that is loaded, not in an included file");
      } else if (key == "overrides") {
        if (it->is_object())
          sceneOverrides_.push_back({d, &*it});
        else
          Error(d, "", key, "expected an object of component ids, found " + JsonTypeName(*it));
      } else if (key != "include" && key != "objects") {
        Error(d, "", key, "unknown key");
      }
    }
    // The base is read before this file's includes and objects, so its objects come first in
    // topLevel_ and its settings are queued before this file's. An included file with "extends"
    // was reported above and the key isn't followed.
    if (auto base = root.find("extends"); whole && base != root.end()) {
      if (base->is_string())
        AddFile(d, "extends", base->get<std::string>(), chain, true);
      else
        Error(d, "", "extends", "expected a scene file name, found " + JsonTypeName(*base));
    }
    if (whole) settingsDocuments_.push_back(d);
    if (auto inc = root.find("include"); inc != root.end()) Includes(d, *inc, chain);
    if (auto objects = root.find("objects"); objects != root.end()) {
      if (!objects->is_array())
        Error(d, "", "objects", "expected an array, found " + JsonTypeName(*objects));
      else
        Describe(d, *objects, nullptr, topLevel_, 0);
    }
  }

  World& world() { return world_; }
  Scene& scene() { return scene_; }
  const IdEntry* FindId(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : &it->second;
  }

  // Suppose template T holds A and B, and A refers to B. While A's copy is wired, the context maps
  // B's node to B's copy, so the copy points inside itself. An object outside T is in no context
  // and resolves to its primary. The result is null when the target was never made.
  static SceneObject* Lookup(const ObjectNode* node, const CopyContext* context) {
    for (const CopyContext* c = context; c; c = c->outer)
      if (auto it = c->objects.find(node); it != c->objects.end()) return it->second;
    return node->primary;
  }
  static Component* Lookup(const ComponentNode* node, const CopyContext* context) {
    for (const CopyContext* c = context; c; c = c->outer)
      if (auto it = c->components.find(node); it != c->components.end()) return it->second;
    return node->primary;
  }

 private:
  void Error(const Document* doc, std::string object, std::string field, std::string message) {
    report_.Add({doc ? doc->path : "", std::move(object), std::move(field), std::move(message)});
  }

  void Includes(const Document* doc, const JsonValue& list, const std::vector<std::string>& chain) {
    if (!list.is_array())
      return Error(doc, "", "include",
                   "expected an array of file names, found " + JsonTypeName(list));
    for (const JsonValue& entry : list) {
      if (!entry.is_string()) {
        Error(doc, "", "include", "expected a file name, found " + JsonTypeName(entry));
        continue;
      }
      // The depth limit holds for the rest of the list as well, so one message is enough; after
      // other faults the remaining entries are still tried.
      if (!AddFile(doc, "include", entry.get<std::string>(), chain, false)) return;
    }
  }

  // False when files nest too deeply to go on.
  bool AddFile(const Document* doc, const char* key, const std::string& name,
               const std::vector<std::string>& chain, bool whole) {
    // Names are relative to the directory of the file that mentions them: "../common/ui.json" in
    // "levels/a.json" becomes "common/ui.json". Normalizing lets the comparisons below match
    // different spellings of one path.
    std::string path = (fs::path(doc->path).parent_path() / name).lexically_normal().string();
    if (chain.size() >= kMaxIncludeDepth) {
      Error(doc, "", key, "includes are nested too deeply");
      return false;
    }
    // Must come before the documents_ test: files in the chain are in documents_ too, and a cycle
    // would otherwise be reported as a double include.
    if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
      std::string cycle;
      for (const std::string& p : chain) cycle += p + " -> ";
      Error(doc, "", key, "include cycle: " + cycle + path);
      return true;
    }
    // A file may enter a load only once, even through two different includers, since a second
    // reading would declare its ids and objects again.
    if (std::any_of(documents_.begin(), documents_.end(),
                    [&](auto& d) { return d->path == path; })) {
      Error(doc, "", key, "\"" + path + "\" is included twice");
      return true;
    }
    auto added = std::make_unique<Document>();
    added->path = path;
    std::string error;
    if (!ReadSceneFile(path, added->root, error)) {
      Error(doc, "", key, "\"" + path + "\": " + error);
      return true;
    }
    AddDocument(std::move(added), chain, whole);
    return true;
  }

  // A file's "overrides" set fields of components made elsewhere in the
  // load, by their ids, after the components' own fields.
  void QueueSceneOverrides() {
    for (const auto& [doc, overrides] : sceneOverrides_) {
      for (auto kv = overrides->begin(); kv != overrides->end(); ++kv) {
        const std::string field = "overrides." + kv.key();
        const IdEntry* entry = FindId(kv.key());
        if (!entry || !entry->component) {
          Error(doc, "", field, "no component has the id \"" + kv.key() + "\"");
        } else if (!entry->component->primary) {
          continue;  // its object failed, and said so
        } else if (!kv.value().is_object()) {
          Error(doc, "", field, "expected an object of fields, found " + JsonTypeName(kv.value()));
        } else {
          // The null context makes references in the values resolve to primary objects, and only
          // the primary component is changed. Copies made from the same node got their own jobs
          // from the node's fields, so they don't see this override.
          jobs_.push_back({entry->component->primary, &kv.value(), doc, nullptr, true});
        }
      }
    }
  }

  // --- settings ---

  void ApplySettings(const Document& doc) {
    auto it = doc.root.is_object() ? doc.root.find("settings") : doc.root.end();
    if (!doc.root.is_object() || it == doc.root.end()) return;
    const JsonValue& s = *it;
    if (!s.is_object())
      return Error(&doc, "", "settings", "expected an object, found " + JsonTypeName(s));
    SceneSettings& out = scene_.settings;
    for (auto kv = s.begin(); kv != s.end(); ++kv) {
      const std::string field = "settings." + kv.key();
      const JsonValue& v = kv.value();
      if (kv.key() == "fixedStep") {
        std::optional<float> step = FloatFromJson(v);
        if (!step || !(*step > 0))
          Error(&doc, "", field, "expected a number of seconds above 0");
        else
          out.fixedStep = *step;
      } else if (kv.key() == "targetFrameRate") {
        // A whole float such as 60.0 is accepted too. The range runs from -1 to 1000.
        std::optional<int64_t> rate = IntegerFromJson(v);
        if (!rate || *rate < -1 || *rate > 1000)
          Error(&doc, "", field, "expected an integer frame rate");
        else
          out.targetFrameRate = int(*rate);
      } else if (kv.key() == "layers") {
        ApplyLayers(doc, field, v, out.layers);
      } else if (kv.key() != "ignoreCollisions") {
        Error(&doc, "", field, "unknown setting");
      }
    }
    // Left until the loop is done so that the pairs are matched against this file's own "layers",
    // whichever key comes first.
    if (auto ignore = s.find("ignoreCollisions"); ignore != s.end())
      ApplyIgnoredPairs(doc, *ignore, out.layers);
  }

  void ApplyLayers(const Document& doc, const std::string& field, const JsonValue& v,
                   LayerSettings& layers) {
    if (!v.is_array() || v.empty() || v.size() > 32)
      return Error(&doc, "", field, "expected an array of 1 to 32 layer names");
    // Gathered apart, so a bad list leaves the previous names and collision masks in place.
    std::vector<std::string> names;
    for (const JsonValue& name : v) {
      if (!name.is_string() || name.get<std::string>().empty())
        return Error(&doc, "", field, "layer names are non-empty strings");
      if (std::find(names.begin(), names.end(), name.get<std::string>()) != names.end())
        return Error(&doc, "", field, "layer \"" + name.get<std::string>() + "\" is listed twice");
      names.push_back(name.get<std::string>());
    }
    layers.names = std::move(names);
    // The masks are indexed by position in names, so pairs from a base scene would refer to the
    // wrong layers under a new list.
    layers.collides.clear();
  }

  void ApplyIgnoredPairs(const Document& doc, const JsonValue& v, LayerSettings& layers) {
    const std::string field = "settings.ignoreCollisions";
    if (!v.is_array()) return Error(&doc, "", field, "expected an array of [layer, layer] pairs");
    // Starts with every bit set and replaces the old masks at the end: a file that lists pairs
    // doesn't add to those of the scene it extends.
    std::vector<uint32_t> collides(layers.names.size(), 0xFFFFFFFFu);
    for (const JsonValue& pair : v) {
      bool shaped =
          pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
      // A badly shaped pair gets -1 like an unknown name, so both end in the one message below.
      int a = shaped ? layers.NameToLayer(pair[0].get<std::string>()) : -1;
      int b = shaped ? layers.NameToLayer(pair[1].get<std::string>()) : -1;
      if (a < 0 || b < 0) {
        Error(&doc, "", field, "expected pairs of known layer names");
        continue;
      }
      // Each layer holds a mask of the layers it collides with, so both sides are cleared: for
      // layers 2 and 5, bit 5 of collides[2] and bit 2 of collides[5]. ApplyLayers admits at most
      // 32 names so that an index fits a bit.
      collides[size_t(a)] &= ~(1u << b);
      collides[size_t(b)] &= ~(1u << a);
    }
    layers.collides = std::move(collides);
  }

  // --- describing the files ---

  void Describe(const Document* doc, const JsonValue& list, const ObjectNode* parent,
                std::vector<ObjectNode*>& out, int depth) {
    // Top-level objects have depth 0, so depth 128 is still described and 129 is refused. Build
    // recurses over these same trees, which makes this its limit per tree as well.
    if (depth > kMaxDepth)
      return Error(doc, parent ? parent->path : "", "children", "objects are nested too deeply");
    for (size_t i = 0; i < list.size(); ++i) {
      const JsonValue& j = list[i];
      std::string where = parent ? parent->path : "";
      if (!j.is_object()) {
        Error(doc, where, (parent ? "children[" : "objects[") + std::to_string(i) + "]",
              "expected an object, found " + JsonTypeName(j));
        continue;
      }
      out.push_back(DescribeObject(doc, j, parent, depth));
    }
  }

  // The string under key, or fallback; a wrong type is reported.
  std::string StringKey(const ObjectNode* node, const JsonValue& j, const char* key,
                        std::string fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    Error(node->doc, node->path, key, "expected a string, found " + JsonTypeName(*it));
    return fallback;
  }

  void RegisterId(const Document* doc, const std::string& where, const std::string& id,
                  IdEntry entry) {
    if (id.empty()) return Error(doc, where, "id", "an id must not be empty");
    entry.doc = doc;
    // emplace keeps the first entry on a duplicate, so lookups stay with the first object or
    // component and the message can name its file.
    auto [it, added] = ids_.emplace(id, entry);
    if (!added)
      Error(doc, where, "id",
            "duplicate id \"" + id + "\" (first used in " + it->second.doc->path + ")");
  }

  ObjectNode* DescribeObject(const Document* doc, const JsonValue& j, const ObjectNode* parent,
                             int depth) {
    // This reference is held while the children add more nodes. nodes_ is a deque, whose elements
    // don't move on emplace_back; with a vector it would dangle.
    ObjectNode& node = nodes_.emplace_back();
    node.json = &j;
    node.doc = doc;
    bool isInstance = j.contains("instanceOf");
    std::string id;
    if (auto it = j.find("id"); it != j.end() && !it->is_string())
      Error(doc, parent ? parent->path : "", "id", "expected a string, found " + JsonTypeName(*it));
    else if (it != j.end())
      id = it->get<std::string>();
    std::string fallback = id.empty() ? "Object" : id;
    // A provisional path, so that StringKey can say where it is if "name" has the wrong type. The
    // final one follows as soon as the name is known.
    node.path = parent ? parent->path + "/" + fallback : fallback;
    node.name = StringKey(&node, j, "name", fallback);
    node.path = parent ? parent->path + "/" + node.name : node.name;
    if (j.contains("id")) RegisterId(doc, node.path, id, {&node, nullptr, doc});
    if (isInstance) {
      node.instanceOf = StringKey(&node, j, "instanceOf", "");
      if (node.instanceOf.empty())
        Error(doc, node.path, "instanceOf", "expected the id of a template");
    }
    const auto& allowed = isInstance ? kInstanceKeys : kPlainKeys;
    // Unknown keys are errors, so a misspelt "componets" fails the load instead of quietly
    // dropping its contents.
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!Allowed(allowed, it.key()))
        Error(doc, node.path, it.key(),
              isInstance && it.key() == "components" ? "an instance takes overrides, not components"
                                                     : "unknown key");
    }
    CheckType(node, "active", &JsonValue::is_boolean, "true or false");
    CheckType(node, "rect", &JsonValue::is_boolean, "true or false");
    CheckType(node, "tag", &JsonValue::is_string, "a string");
    CheckType(node, "layer", &JsonValue::is_string, "a layer name");
    CheckType(node, "transform", &JsonValue::is_object, "an object");
    CheckType(node, "overrides", &JsonValue::is_object, "an object");
    // The [] lookup on a const JSON object requires the key to exist; CheckType returning true
    // guarantees that here and for "children".
    if (CheckType(node, "components", &JsonValue::is_array, "an array"))
      DescribeComponents(node, j["components"]);
    if (CheckType(node, "children", &JsonValue::is_array, "an array"))
      Describe(doc, j["children"], &node, node.children, depth + 1);
    return &node;
  }

  // True when key is present with the right type; a wrong type is reported.
  bool CheckType(const ObjectNode& node, const char* key, bool (JsonValue::*is)() const noexcept,
                 const char* expected) {
    auto it = node.json->find(key);
    if (it == node.json->end()) return false;
    if (((*it).*is)()) return true;
    Error(node.doc, node.path, key,
          std::string("expected ") + expected + ", found " + JsonTypeName(*it));
    return false;
  }

  void DescribeComponents(ObjectNode& node, const JsonValue& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      const JsonValue& j = list[i];
      std::string field = "components[" + std::to_string(i) + "]";
      if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        Error(node.doc, node.path, field, "a component is an object with a \"type\"");
        continue;
      }
      ComponentNode& c = componentNodes_.emplace_back();
      c.json = &j;
      c.owner = &node;
      c.type = j["type"].get<std::string>();
      // From here on errors name the component by its type, as in "Button.enabled", in place of
      // its index.
      field = c.type;
      for (auto it = j.begin(); it != j.end(); ++it)
        if (!Allowed(kComponentKeys, it.key()))
          Error(node.doc, node.path, field + "." + it.key(), "unknown key");
      if (auto it = j.find("enabled"); it != j.end()) {
        if (it->is_boolean())
          c.enabled = it->get<bool>();
        else
          Error(node.doc, node.path, field + ".enabled",
                "expected true or false, found " + JsonTypeName(*it));
      }
      if (auto it = j.find("fields"); it != j.end()) {
        if (it->is_object())
          c.fields = &*it;
        else
          Error(node.doc, node.path, field + ".fields",
                "expected an object, found " + JsonTypeName(*it));
      }
      if (auto it = j.find("id"); it != j.end()) {
        if (it->is_string())
          RegisterId(node.doc, node.path, it->get<std::string>(), {nullptr, &c, node.doc});
        else
          Error(node.doc, node.path, field + ".id",
                "expected a string, found " + JsonTypeName(*it));
      }
      node.components.push_back(&c);
    }
  }

  // --- building objects ---

  // Makes the object of node (and its subtree) under parent. Inside a copy of
  // a template, context records what was made and muted silences the faults
  // that the template's own object reports already.
  SceneObject* Build(const ObjectNode* node, SceneObject* parent, CopyContext* context,
                     bool muted) {
    if (!node->instanceOf.empty()) return Expand(node, parent, context, muted);
    // Counts objects in copies as well as primaries. The message appears once, when the count
    // first passes the limit, and ignores muted because the limit may first be crossed inside a
    // copy.
    if (++created_ > kMaxObjects) {
      if (created_ == kMaxObjects + 1)
        Error(node->doc, node->path, "",
              "the scene makes more than " + std::to_string(kMaxObjects) + " objects");
      return nullptr;
    }
    // building_ holds the nodes now under construction, outermost first, and Expand searches it
    // for cycles. Each push needs its pop on the way out, or later siblings would be taken for
    // nested objects.
    building_.push_back(node);
    const JsonValue& j = *node->json;
    bool rect = j.contains("rect") && j["rect"].is_boolean() && j["rect"].get<bool>();
    SceneObject* o = scene_.CreateObject(node->name, parent, rect);
    // Recorded before components and children are made, so the node already leads to its object
    // when the field jobs run.
    Record(node, o, context);
    ApplyObjectKeys(node, o, muted);
    for (const ComponentNode* c : node->components) AddComponent(c, o, context, muted);
    for (const ObjectNode* child : node->children) Build(child, o, context, muted);
    building_.pop_back();
    return o;
  }

  // Inside a copy the object goes into the context and primary is left alone; otherwise copying a
  // template would redirect outside references to the latest copy. The cast is sound because the
  // nodes live as non-const elements of nodes_.
  static void Record(const ObjectNode* node, SceneObject* o, CopyContext* context) {
    if (context)
      context->objects[node] = o;
    else
      const_cast<ObjectNode*>(node)->primary = o;
  }

  void AddComponent(const ComponentNode* node, SceneObject* o, CopyContext* context, bool muted) {
    const ComponentRegistry::Kind* kind = world_.registry().Find(node->type);
    // A registered kind without a create function is abstract: it can be named in a reference or
    // an override but not made. The object is still built without this component, so its other
    // faults show up too.
    if (!kind || !kind->create) {
      if (!muted)
        Error(node->owner->doc, ObjectPath(o), node->type,
              kind ? "\"" + node->type + "\" is an abstract component type"
                   : "unknown component type \"" + node->type + "\"");
      return;
    }
    Component* c = o->AddComponent(kind->create());
    c->SetEnabled(node->enabled);
    if (context)
      context->components[node] = c;
    else
      const_cast<ComponentNode*>(node)->primary = c;
    createdComponents_.push_back({c, node->owner->doc, !muted});
    // Fields are only queued here, as their references may name objects that don't exist yet.
    if (node->fields) jobs_.push_back({c, node->fields, node->owner->doc, context, !muted});
  }

  // Makes a copy of a template: builds the template's node again under a fresh context, then lays
  // the instance's own keys, overrides and children over the result. The template may itself be an
  // instance, in which case Build comes back here and the contexts nest.
  SceneObject* Expand(const ObjectNode* node, SceneObject* parent, CopyContext* outer, bool muted) {
    auto fail = [&](const std::string& message) -> SceneObject* {
      if (!muted) Error(node->doc, node->path, "instanceOf", message);
      return nullptr;
    };
    const IdEntry* entry = FindId(node->instanceOf);
    if (!entry) return fail("unknown template \"" + node->instanceOf + "\"");
    if (!entry->object) return fail("\"" + node->instanceOf + "\" is a component, not an object");
    const ObjectNode* templ = entry->object;
    // With A holding an instance of itself, building_ already contains A when that instance is
    // met. Without this test the expansion would go on until the object limit.
    if (std::find(building_.begin(), building_.end(), templ) != building_.end()) {
      // Only a copy may meet a cycle (two templates holding each other), so
      // this is reported even there, once per instance.
      if (cyclic_.insert(node).second)
        Error(node->doc, node->path, "instanceOf",
              "an instance of \"" + node->instanceOf + "\" would contain itself");
      return nullptr;
    }
    CopyContext* context = contexts_.emplace_back(std::make_unique<CopyContext>()).get();
    context->outer = outer;
    // On the stack while its template is copied: an instance of an instance
    // of itself is a cycle too.
    building_.push_back(node);
    SceneObject* root = Build(templ, parent, context, true);
    // Nothing is reported here, but building_ must still be popped.
    if (!root) {
      building_.pop_back();
      return nullptr;
    }
    context->objects[node] = root;
    // Also recorded with the enclosing context, or as the primary when there is none, so
    // references from outside the copy reach its root through the instance's id.
    Record(node, root, outer);
    // The template's keys were applied during Build, so these go on top: a transform with only
    // "position" keeps the template's rotation and scale.
    ApplyObjectKeys(node, root, muted);
    ApplyOverrides(node, root, context, muted);
    // Children written on the instance belong to the surrounding scope, not to the template, hence
    // outer. A reference from one of them to an id inside the template finds the template's own
    // object unless an enclosing copy has its own.
    for (const ObjectNode* child : node->children) Build(child, root, outer, muted);
    building_.pop_back();
    return root;
  }

  void ApplyOverrides(const ObjectNode* node, SceneObject* root, const CopyContext* context,
                      bool muted) {
    auto it = node->json->find("overrides");
    if (it == node->json->end() || !it->is_object()) return;
    for (auto kv = it->begin(); kv != it->end(); ++kv) {
      std::string field = "overrides." + kv.key();
      Component* target = OverrideTarget(kv.key(), root, context);
      if (!target) {
        if (!muted)
          Error(node->doc, node->path, field, "the copy has no component \"" + kv.key() + "\"");
        continue;
      }
      if (!kv.value().is_object()) {
        if (!muted)
          Error(node->doc, node->path, field,
                "expected an object of fields, found " + JsonTypeName(kv.value()));
        continue;
      }
      // Passing the copy's context lets a reference in an override name something by its id in the
      // template and get the counterpart in this copy.
      jobs_.push_back({target, &kv.value(), node->doc, context, !muted});
    }
  }

  // A component id inside the template, else the first component of that
  // type on the copy's root.
  Component* OverrideTarget(const std::string& key, SceneObject* root, const CopyContext* context) {
    if (const IdEntry* entry = FindId(key); entry && entry->component) {
      // Looks only in this copy's context, without the fallback of Lookup, so an id that names a
      // component elsewhere can't make the instance change it.
      auto found = context->components.find(entry->component);
      if (found != context->components.end()) return found->second;
    }
    const ComponentRegistry::Kind* kind = world_.registry().Find(key);
    if (!kind) return nullptr;
    // The first match in component order wins; when the root has two components of the type, the
    // second can only be reached by id.
    for (auto& c : root->components())
      if (kind->isKind(c.get())) return c.get();
    return nullptr;
  }

  void ApplyObjectKeys(const ObjectNode* node, SceneObject* o, bool muted) {
    const JsonValue& j = *node->json;
    auto error = [&](const std::string& field, const std::string& message) {
      if (!muted) Error(node->doc, ObjectPath(o), field, message);
    };
    // A plain object got its name when it was created. An instance is renamed only if it states a
    // name and otherwise keeps the template's, even when it has an id.
    if (node->instanceOf.size() && j.contains("name") && j["name"].is_string())
      o->SetName(j["name"].get<std::string>());
    if (auto it = j.find("tag"); it != j.end() && it->is_string())
      o->SetTag(it->get<std::string>());
    if (auto it = j.find("layer"); it != j.end() && it->is_string()) {
      int layer = scene_.settings.layers.NameToLayer(it->get<std::string>());
      if (layer < 0)
        error("layer", "unknown layer \"" + it->get<std::string>() + "\"");
      else
        o->SetLayer(layer);
    }
    if (auto it = j.find("transform"); it != j.end() && it->is_object())
      ApplyTransform(*it, o, error);
    if (auto it = j.find("active"); it != j.end() && it->is_boolean())
      o->SetActive(it->get<bool>());
  }

  template <class ErrorFn>
  static void ApplyTransform(const JsonValue& t, SceneObject* o, ErrorFn& error) {
    // The kind of transform decides which keys are valid: "position" for a plain one; "z", the
    // anchors, pivot and size for a rect. Rotation and scale work for both.
    auto* rect = dynamic_cast<RectTransform*>(o->transform());
    for (auto it = t.begin(); it != t.end(); ++it) {
      const std::string& key = it.key();
      const JsonValue& v = it.value();
      std::string field = "transform." + key;
      if (key == "rotation") {
        if (auto q = RotationFromJson(v))
          o->transform()->SetLocalRotation(*q);
        else
          error(field, "expected degrees, [x, y, z] degrees or a quaternion [x, y, z, w]");
      } else if (key == "scale") {
        std::optional<Vec3> s = Vec3FromJson(v);
        // Vec3FromJson fills a missing z with 0, which would flatten the object, so [2, 3] becomes
        // (2, 3, 1).
        if (s && v.size() == 2) s->z = 1;
        // A single number scales all three axes: 2 becomes (2, 2, 2).
        if (std::optional<float> uniform = FloatFromJson(v)) s = Vec3{*uniform, *uniform, *uniform};
        if (s)
          o->transform()->SetLocalScale(*s);
        else
          error(field, "expected a number, [x, y] or [x, y, z]");
      } else if (!rect && key == "position") {
        if (auto p = Vec3FromJson(v))
          o->transform()->SetLocalPosition(*p);
        else
          error(field, "expected [x, y] or [x, y, z]");
      } else if (rect && key == "z") {
        if (auto z = FloatFromJson(v))
          rect->localZ = *z;
        else
          error(field, "expected a number");
      } else if (Vec2* target = rect ? RectField(*rect, key) : nullptr) {
        if (auto p = Vec2FromJson(v))
          *target = *p;
        else
          error(field, "expected [x, y]");
      } else {
        error(field, rect && key == "position"
                         ? "a rect object is placed by its anchors, not a position"
                         : "unknown key");
      }
    }
  }

  // Returns the member that a rect key sets, or null for other keys, which the caller then
  // reports.
  static Vec2* RectField(RectTransform& r, const std::string& key) {
    if (key == "anchorMin") return &r.anchorMin;
    if (key == "anchorMax") return &r.anchorMax;
    if (key == "pivot") return &r.pivot;
    if (key == "anchoredPosition") return &r.anchoredPosition;
    if (key == "sizeDelta") return &r.sizeDelta;
    return nullptr;
  }

  // --- fields and checks ---

  void ReadFields(const FieldJob& job) {
    ContextResolver resolver(*this, job.context);
    SceneObject* o = job.component->gameObject();
    std::string type = job.component->TypeName();
    JsonFieldReader reader(*job.fields, resolver, world_.Service<AssetRegistry>(),
                           [&](const std::string& field, const std::string& message) {
                             if (job.report)
                               Error(job.doc, ObjectPath(o),
                                     field.empty() ? type : type + "." + field, message);
                           });
    job.component->Reflect(reader);
    // Keys count as unknown only if no Visit asked for them, so this has to follow Reflect.
    reader.Finish();
  }

  // Goes through copies as well as primaries, since an override can make a copy invalid while its
  // template is fine.
  void RunValidators() {
    const LoadValidators* validators = world_.Service<LoadValidators>();
    if (!validators || validators->empty()) return;
    for (const CreatedComponent& made : createdComponents_) {
      Component* c = made.component;
      std::string type = c->TypeName();
      ValidationContext context(world_, [&](const std::string& field, const std::string& message) {
        Error(made.doc, ObjectPath(c->gameObject()), field.empty() ? type : type + "." + field,
              message);
      });
      validators->Run(*c, context);
    }
  }

  struct CreatedComponent {
    Component* component;
    const Document* doc;
    bool report;
  };

  World& world_;
  Scene& scene_;
  LoadReport& report_;
  // Held by pointer so that a Document stays put as the vector grows; nodes, jobs and error
  // reporting keep raw pointers to documents and their JSON. contexts_ does the same for the jobs'
  // contexts.
  std::vector<std::unique_ptr<Document>> documents_;
  std::deque<ObjectNode> nodes_;
  std::deque<ComponentNode> componentNodes_;
  std::vector<ObjectNode*> topLevel_;
  // Whole scene files, a base before the file that extends it.
  std::vector<const Document*> settingsDocuments_;
  std::vector<std::pair<const Document*, const JsonValue*>> sceneOverrides_;
  std::unordered_map<std::string, IdEntry> ids_;
  std::vector<std::unique_ptr<CopyContext>> contexts_;
  std::vector<const ObjectNode*> building_;
  // Instances already reported as cyclic. The same node may be met again in further copies of its
  // template.
  std::set<const ObjectNode*> cyclic_;
  std::vector<FieldJob> jobs_;
  std::vector<CreatedComponent> createdComponents_;
  std::vector<SceneObject*> roots_;
  size_t created_ = 0;
};

// Follows names down from the scene's roots. "A/B" looks for A among the roots, then B among A's
// children; the loop ends once start passes the end of the text. The first live match at each
// level wins, with no going back to try a sibling of the same name. It searches the live scene, so
// a path isn't remapped to the copy it was written in.
SceneObject* FindByPath(const Scene& scene, const std::string& path) {
  const std::vector<SceneObject*>* level = &scene.roots();
  SceneObject* found = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string_view name(path.data() + start, end - start);
    auto it = std::find_if(level->begin(), level->end(),
                           [&](SceneObject* o) { return !o->destroyed() && o->name() == name; });
    if (it == level->end()) return nullptr;
    found = *it;
    level = &found->children();
    start = end + 1;
  }
  return found;
}

// Expects out to arrive empty: an object reference doesn't clear out.component, and a leftover one
// would be taken as named by the id.
bool ContextResolver::Resolve(const JsonValue& reference, ReferenceTarget& out,
                              std::string& error) {
  const char* shape = "a reference is {\"ref\": \"<id>\"}, {\"path\": \"A/B\"} or null";
  if (!reference.is_object()) {
    error = std::string("expected ") + shape + ", found " + JsonTypeName(reference);
    return false;
  }
  auto ref = reference.find("ref");
  auto path = reference.find("path");
  auto component = reference.find("component");
  // Comparing the known keys with the total catches misspellings: {"ref": "a", "componet": "X"}
  // has two keys but one known, so it is refused. Exactly one of "ref" and "path" must be there.
  size_t known =
      (ref != reference.end()) + (path != reference.end()) + (component != reference.end());
  bool oneTarget = (ref != reference.end()) != (path != reference.end());
  if (!oneTarget || known != reference.size() || (ref != reference.end() && !ref->is_string()) ||
      (path != reference.end() && !path->is_string()) ||
      (component != reference.end() && !component->is_string())) {
    error = std::string("expected ") + shape;
    return false;
  }
  if (ref != reference.end()) {
    const std::string& id = ref->get_ref<const std::string&>();
    const IdEntry* entry = loader_.FindId(id);
    if (!entry) {
      error = "unknown id \"" + id + "\"";
      return false;
    }
    if (entry->component) {
      out.component = Loader::Lookup(entry->component, context_);
      out.object = out.component ? out.component->gameObject() : nullptr;
    } else {
      out.object = Loader::Lookup(entry->object, context_);
    }
    // The id was declared, but its object or component was never made, for example because its
    // type is unknown or its template failed.
    if (!out.object) {
      error = "\"" + id + "\" could not be made";
      return false;
    }
  } else {
    const std::string& p = path->get_ref<const std::string&>();
    out.object = FindByPath(loader_.scene(), p);
    if (!out.object) {
      error = "no object at path \"" + p + "\"";
      return false;
    }
  }
  if (component == reference.end()) return true;
  const std::string& type = component->get_ref<const std::string&>();
  if (out.component) {
    error = "a component id needs no \"component\"";
    return false;
  }
  const ComponentRegistry::Kind* kind = loader_.world().registry().Find(type);
  if (!kind) {
    error = "unknown component type \"" + type + "\"";
    return false;
  }
  // Takes the first component that passes the kind's check, in the object's component order.
  for (auto& c : out.object->components()) {
    if (kind->isKind(c.get())) {
      out.component = c.get();
      return true;
    }
  }
  error = "object \"" + out.object->name() + "\" has no " + type;
  return false;
}

// Logs the report and returns false, so a caller can finish with it in one expression.
bool Failed(const Scene& scene, const LoadReport& report) {
  report.LogErrors(scene.name().empty() ? "scene loader" : "scene " + scene.name());
  return false;
}

// The Loader lives only for this call, and the nodes, contexts and parsed JSON go with it.
bool RunLoader(World& world, Scene& scene, std::unique_ptr<Document> doc, LoadReport& report) {
  Loader loader(world, scene, report);
  return loader.Run(std::move(doc)) || Failed(scene, report);
}

}  // namespace

bool SceneLoader::Load(World& world, Scene& scene, const std::string& path, LoadReport& report) {
  auto doc = std::make_unique<Document>();
  doc->path = fs::path(path).lexically_normal().string();
  std::string error;
  // A file that can't be read fails here, before a Loader exists, so the scene isn't touched.
  if (!ReadSceneFile(doc->path, doc->root, error)) {
    report.Add({doc->path, "", "", error});
    return Failed(scene, report);
  }
  return RunLoader(world, scene, std::move(doc), report);
}

bool SceneLoader::LoadText(World& world, Scene& scene, std::string_view text,
                           const std::string& fileName, LoadReport& report) {
  auto doc = std::make_unique<Document>();
  // fileName need not exist on disk. It labels errors, and its directory is where relative
  // includes are looked up.
  doc->path = fileName;
  std::string error;
  if (!ParseJsonText(text, doc->root, error)) {
    report.Add({fileName, "", "", error});
    return Failed(scene, report);
  }
  return RunLoader(world, scene, std::move(doc), report);
}

void SceneLoader::Install(World& world, std::string contentRoot) {
  // The function keeps its own copy of the root and a fresh report per call. With the root
  // "content", the name "menu" loads "content/scenes/menu.json". On failure the full report text
  // goes to error if the caller passed one.
  world.SetSceneLoader([root = std::move(contentRoot)](
                           World& w, Scene& scene, const std::string& name, std::string* error) {
    LoadReport report;
    bool safeName = !name.empty() && name.find("..") == std::string::npos;
    if (!safeName) report.Add({"", "", "", "not a scene name: \"" + name + "\""});
    bool ok =
        safeName && Load(w, scene, (fs::path(root) / "scenes" / (name + ".json")).string(), report);
    if (!ok && error) *error = report.Text();
    return ok;
  });
}

}  // namespace engine
