/*
 * Turns a JSON manifest into registry assets, one list at a time. Each entry is read through an
 * EntryReader, which hands out fallbacks and keeps the first fault, and only an entry without a
 * fault is offered to the registry. Faults are logged and collected while loading goes on with the
 * next entry. Textures, sprites and materials are tied together by name, so the order of the lists
 * matters. Last, each texture of this manifest that no sprite entry used gets a sprite covering
 * all of it.
 */
#include "engine/content/AssetManifest.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/content/Assets.h"
#include "engine/content/JsonValues.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Reads the fields of one manifest entry, remembering the first fault.
class EntryReader {
 public:
  // Unknown keys are looked for before any field is read, so a misspelt "widht" is reported itself
  // rather than the missing "width" it causes.
  EntryReader(const JsonValue& entry, std::vector<std::string> keys)
      : entry_(entry), keys_(std::move(keys)) {
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (std::find(keys_.begin(), keys_.end(), it.key()) == keys_.end())
        Fail(it.key(), "unknown field");
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Once a fault is set, later ones are dropped, so an entry yields at most one message from its
  // reader.
  void Fail(const std::string& key, const std::string& message) {
    if (error_.empty()) error_ = "field '" + key + "': " + message;
  }

  // Null means the key is absent, which is a fault only for a required field. A key that is
  // present but holds JSON null is returned, and the typed reader judges it.
  const JsonValue* Get(const char* key, bool required) {
    auto it = entry_.find(key);
    if (it != entry_.end()) return &*it;
    if (required) Fail(key, "missing");
    return nullptr;
  }

  // An empty string is a fault even in an optional field, so a returned "" means absent or faulty.
  std::string String(const char* key, bool required) {
    const JsonValue* v = Get(key, required);
    if (!v) return "";
    if (v->is_string() && !v->get<std::string>().empty()) return v->get<std::string>();
    Fail(key, "expected a non-empty string");
    return "";
  }

  int Integer(const char* key, bool required, int minimum, int fallback) {
    const JsonValue* v = Get(key, required);
    if (!v) return fallback;
    std::optional<int64_t> n = IntegerFromJson(*v);
    // The upper bound, 16777216, keeps the narrowing to int exact and also keeps AddSprite's x +
    // width, at most 33554432, from overflowing.
    if (n && *n >= minimum && *n <= 1 << 24) return int(*n);
    Fail(key, "expected an integer of at least " + std::to_string(minimum));
    return fallback;
  }

  float Number(const char* key, bool required, float fallback, bool positive) {
    const JsonValue* v = Get(key, required);
    if (!v) return fallback;
    std::optional<float> f = FloatFromJson(*v);
    // The strict test is for values used as divisors, such as pixelsPerUnit, where 0 must not get
    // through.
    if (f && (positive ? *f > 0 : *f >= 0)) return *f;
    Fail(key, positive ? "expected a number above 0" : "expected a number of at least 0");
    return fallback;
  }

  Vec2 Pair(const char* key, Vec2 fallback) {
    const JsonValue* v = Get(key, false);
    if (!v) return fallback;
    if (std::optional<Vec2> p = Vec2FromJson(*v)) return *p;
    Fail(key, "expected [x, y]");
    return fallback;
  }

  Color Colour(const char* key, Color fallback) {
    const JsonValue* v = Get(key, false);
    if (!v) return fallback;
    if (std::optional<Color> c = ColorFromJson(*v)) return *c;
    Fail(key, "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    return fallback;
  }

 private:
  const JsonValue& entry_;
  std::vector<std::string> keys_;
  std::string error_;
};

class ManifestLoader {
 public:
  // folder_ reads path_, not the parameter that was moved from; this works because path_ is
  // declared, and so initialised, before it.
  ManifestLoader(std::string path, AssetRegistry& registry, std::vector<std::string>& errors)
      : path_(std::move(path)),
        folder_(fs::absolute(fs::path(path_)).parent_path()),
        registry_(registry),
        errors_(errors) {}

  bool Run() {
    JsonValue root;
    std::string error;
    std::error_code ec;
    // The error_code form reports a failed check as false instead of throwing.
    if (!fs::is_regular_file(path_, ec)) error = "no such file";
    if (!error.empty() || !ReadJsonFile(path_, root, error)) return Report(error);
    if (!root.is_object()) return Report("a manifest is a JSON object, not " + JsonTypeName(root));
    for (auto it = root.begin(); it != root.end(); ++it) {
      static const char* kLists[] = {"textures", "sprites", "clips", "materials", "fonts"};
      if (std::none_of(std::begin(kLists), std::end(kLists),
                       [&](const char* k) { return it.key() == k; }))
        Report("unknown key \"" + it.key() + "\"");
    }
    // Textures go first because sprites and materials look up their texture while being read.
    ForEach(root, "textures", &ManifestLoader::AddTexture);
    ForEach(root, "sprites", &ManifestLoader::AddSprite);
    ForEach(root, "clips", &ManifestLoader::AddClip);
    ForEach(root, "materials", &ManifestLoader::AddMaterial);
    ForEach(root, "fonts", &ManifestLoader::AddFont);
    // Needs the sprite list to be done, since only then is it known which textures went unused.
    AddWholeTextureSprites();
    return !failed_;
  }

 private:
  using Adder = void (ManifestLoader::*)(const JsonValue&, const std::string& where);

  // Returns false so that a caller can report and leave in one statement. failed_ is not reset, so
  // a single report makes Run return false even if loading carries on.
  bool Report(const std::string& message) {
    errors_.push_back(path_ + ": " + message);
    Log::Error("asset manifest " + errors_.back());
    failed_ = true;
    return false;
  }

  // A list that is absent is no fault, and a bad element is reported without ending the loop.
  void ForEach(const JsonValue& root, const char* list, Adder add) {
    auto it = root.find(list);
    if (it == root.end()) return;
    if (!it->is_array()) {
      Report(std::string(list) + ": expected an array, found " + JsonTypeName(*it));
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const JsonValue& entry = (*it)[i];
      std::string where = std::string(list) + "[" + std::to_string(i) + "]";
      if (!entry.is_object()) {
        Report(where + ": expected an object, found " + JsonTypeName(entry));
        continue;
      }
      // The name is added to the label only if it is a string: the third sprite shows as
      // sprites[2] "hero", or as plain sprites[2] without a usable name.
      auto name = entry.find("name");
      if (name != entry.end() && name->is_string())
        where += " \"" + name->get<std::string>() + "\"";
      (this->*add)(entry, where);
    }
  }

  // Reports the reader's fault, or a name already taken when added is null.
  template <class T>
  bool Check(const EntryReader& r, const std::string& where, const T* added, const char* kind) {
    // The reader's fault must be tested first, because the adders also pass null when they never
    // tried the registry.
    if (!r.ok()) return Report(where + ": " + r.error());
    if (!added) return Report(where + ": a " + std::string(kind) + " of that name exists already");
    return true;
  }

  // Files are relative to the manifest's folder, not the working directory: "sfx/../a.wav" beside
  // /game/data/m.json gives /game/data/a.wav. An absolute file replaces the folder. An empty name
  // stays empty instead of turning into the folder itself.
  std::string FilePath(const std::string& file) const {
    return file.empty() ? "" : (folder_ / file).lexically_normal().string();
  }

  void AddTexture(const JsonValue& entry, const std::string& where) {
    EntryReader r(entry, {"name", "file", "width", "height"});
    // Braced initialisers run left to right, so the fault kept is the first in field order.
    Texture t{r.String("name", true), FilePath(r.String("file", true)),
              r.Integer("width", true, 1, 1), r.Integer("height", true, 1, 1)};
    Texture* added = r.ok() ? registry_.AddTexture(t) : nullptr;
    if (Check(r, where, added, "texture")) textures_.push_back(added);
  }

  void AddSprite(const JsonValue& entry, const std::string& where) {
    EntryReader r(entry,
                  {"name", "texture", "x", "y", "width", "height", "pivot", "pixelsPerUnit"});
    Sprite s;
    s.name = r.String("name", true);
    std::string texture = r.String("texture", true);
    s.texture = texture.empty() ? nullptr : registry_.FindTexture(texture);
    if (!texture.empty() && !s.texture) r.Fail("texture", "unknown texture \"" + texture + "\"");
    s.x = r.Integer("x", true, 0, 0);
    s.y = r.Integer("y", true, 0, 0);
    s.width = r.Integer("width", true, 1, 1);
    s.height = r.Integer("height", true, 1, 1);
    s.pivot = r.Pair("pivot", s.pivot);
    s.pixelsPerUnit = r.Number("pixelsPerUnit", false, s.pixelsPerUnit, true);
    // s.texture is not null here, since a missing or unknown texture has already failed the
    // reader. Touching the edge is allowed: in a texture 64 wide, x 32 with width 32 ends at 64
    // and passes, while x 40 ends at 72 and fails.
    if (r.ok() && (s.x + s.width > s.texture->width || s.y + s.height > s.texture->height))
      r.Fail("width", "the region leaves the texture (" + std::to_string(s.texture->width) + "x" +
                          std::to_string(s.texture->height) + ")");
    // Done even for a faulty entry, so a broken sprite is not replaced by a whole-texture one.
    if (s.texture) usedTextures_.insert(s.texture);
    Check(r, where, r.ok() ? registry_.AddSprite(s) : nullptr, "sprite");
  }

  void AddClip(const JsonValue& entry, const std::string& where) {
    EntryReader r(entry, {"name", "file", "length"});
    // A length of 0 is accepted; the silent device gives such a clip a voice only when it loops.
    AudioClip c{r.String("name", true), FilePath(r.String("file", true)),
                r.Number("length", true, 0, false)};
    Check(r, where, r.ok() ? registry_.AddClip(c) : nullptr, "clip");
  }

  void AddMaterial(const JsonValue& entry, const std::string& where) {
    EntryReader r(entry, {"name", "texture", "color"});
    Material m;
    m.name = r.String("name", true);
    std::string texture = r.String("texture", false);
    m.texture = texture.empty() ? nullptr : registry_.FindTexture(texture);
    // Leaving the texture out is allowed, but naming one that is not registered is a fault.
    if (!texture.empty() && !m.texture) r.Fail("texture", "unknown texture \"" + texture + "\"");
    m.color = r.Colour("color", m.color);
    Check(r, where, r.ok() ? registry_.AddMaterial(m) : nullptr, "material");
  }

  void AddFont(const JsonValue& entry, const std::string& where) {
    EntryReader r(entry, {"name", "file", "faceIndex"});
    Font f{r.String("name", true), FilePath(r.String("file", false)),
           r.Integer("faceIndex", false, 0, 0)};
    Check(r, where, r.ok() ? registry_.AddFont(f) : nullptr, "font");
  }

  // A 64x32 texture without sprite entries gets a sprite of its own name with the region 0, 0, 64,
  // 32 and the default pivot and scale. If another sprite holds that name, it is kept and the
  // clash is reported.
  void AddWholeTextureSprites() {
    for (const Texture* t : textures_) {
      if (usedTextures_.count(t)) continue;
      Sprite s;
      s.name = t->name;
      s.texture = t;
      s.width = t->width;
      s.height = t->height;
      if (!registry_.AddSprite(s))
        Report("textures \"" + t->name +
               "\": its whole-texture sprite clashes with a sprite of that name");
    }
  }

  std::string path_;
  fs::path folder_;
  AssetRegistry& registry_;
  std::vector<std::string>& errors_;
  std::vector<const Texture*> textures_;  // of this manifest
  std::set<const Texture*> usedTextures_;
  bool failed_ = false;
};

}  // namespace

bool AssetManifest::Load(const std::string& path, AssetRegistry& registry,
                         std::vector<std::string>& errors) {
  // Messages are appended to errors without clearing it, so several manifests can share one list.
  return ManifestLoader(path, registry, errors).Run();
}

}  // namespace engine
