/*
 * Parses and prints JSON text, and moves engine fields to and from JSON trees through visitors.
 * WriteFields and ReadFields hand the caller's function a Writer or a Reader, which share one
 * layout for compound values through their base class. Each keeps a stack whose top is the record
 * or list now open, so every Begin call needs its matching End. The Reader changes a field only
 * when a fitting value is found, and gathers mismatches as messages with their path instead of
 * stopping.
 */
#include "engine/platform/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/CharConv.h"

namespace engine {
namespace {

using Value = Json::Value;

// True when brackets nest deeper than limit (the tree is recursive, so deep
// outside input must be refused before it is built).
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // An escaped character is skipped, so the quote in \" does not end the string and brackets
      // after it are still taken as text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// The double closest to the float's shortest decimal text, so that 0.1f is
// written 0.1 and not 0.10000000149011612.
Value FloatValue(float f) {
  // JSON has no NaN or infinity. The null written instead makes the Reader keep the field's
  // current value.
  if (!std::isfinite(f)) return nullptr;
  char buffer[32];
  auto [end, ec] = ToChars(buffer, buffer + sizeof buffer, f);
  double d = f;
  if (ec == std::errc()) FromChars(buffer, end, d);
  return d;
}

std::string TypeName(const Value& v) {
  switch (v.type()) {
    case Value::value_t::object:
      return "an object";
    case Value::value_t::array:
      return "a list";
    case Value::value_t::string:
      return "a string";
    case Value::value_t::boolean:
      return "true or false";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
      return "an integer";
    case Value::value_t::number_float:
      return "a number with a fraction";
    default:
      return "null";
  }
}

// The engine's compound values as small records of primitives, so that the
// writer and the reader share one layout for them.
class StructuredVisitor : public FieldVisitor {
 public:
  using FieldVisitor::Visit;

  // x and y are read one by one, so a record with only x changes only that: {"x":2} read into
  // (1,5) gives (2,5).
  void Visit(const char* name, Vec2& v) override {
    BeginRecord(name);
    Visit("x", v.x);
    Visit("y", v.y);
    EndRecord();
  }
  void Visit(const char* name, Vec3& v) override {
    BeginRecord(name);
    Visit("x", v.x);
    Visit("y", v.y);
    Visit("z", v.z);
    EndRecord();
  }
  void Visit(const char* name, Color& v) override {
    BeginRecord(name);
    Visit("r", v.r);
    Visit("g", v.g);
    Visit("b", v.b);
    Visit("a", v.a);
    EndRecord();
  }
  // Works on copies of the key lists, since reading may change their length and contents, and
  // hands both back in one SetKeys call. When writing, the same keys are set again unchanged.
  void Visit(const char* name, Gradient& g) override {
    BeginRecord(name);
    auto mode = static_cast<int32_t>(g.mode);
    Visit("mode", mode);
    g.mode = static_cast<Gradient::Mode>(mode);
    std::vector<GradientColorKey> colors = g.colorKeys();
    ForEachElement("colorKeys", colors, [&](GradientColorKey& key) {
      Visit("color", key.color);
      Visit("time", key.time);
    });
    std::vector<GradientAlphaKey> alphas = g.alphaKeys();
    ForEachElement("alphaKeys", alphas, [&](GradientAlphaKey& key) {
      Visit("alpha", key.alpha);
      Visit("time", key.time);
    });
    g.SetKeys(std::move(colors), std::move(alphas));
    EndRecord();
  }
  void Visit(const char* name, Curve& c) override {
    BeginRecord(name);
    std::vector<CurveKey> keys = c.keys();
    ForEachElement("keys", keys, [&](CurveKey& key) {
      Visit("time", key.time);
      Visit("value", key.value);
    });
    c.SetKeys(std::move(keys));
    EndRecord();
  }

 private:
  // BeginList decides the length: the Writer returns the current size, the Reader the stored
  // list's size, or the current one when the list is absent or refused. With 2 keys in memory and
  // 3 stored, the list grows to 3 and the third starts from default values.
  template <class T, class Fn>
  void ForEachElement(const char* name, std::vector<T>& list, Fn visitFields) {
    list.resize(BeginList(name, list.size()));
    for (T& element : list) {
      BeginRecord(nullptr);
      visitFields(element);
      EndRecord();
    }
    EndList();
  }
};

class Writer : public StructuredVisitor {
 public:
  explicit Writer(Value& root) { stack_.push_back(&root); }

  using StructuredVisitor::Visit;
  void Visit(const char* name, bool& v) override { Put(name, v); }
  void Visit(const char* name, int32_t& v) override { Put(name, v); }
  void Visit(const char* name, int64_t& v) override { Put(name, v); }
  void Visit(const char* name, float& v) override { Put(name, FloatValue(v)); }
  void Visit(const char* name, double& v) override {
    Put(name, std::isfinite(v) ? Value(v) : Value(nullptr));
  }
  void Visit(const char* name, std::string& v) override { Put(name, v); }

  // References to objects, components and assets have no JSON form here: the key is written with
  // null, which the Reader passes over.
  void VisitObject(const char* name, SceneObject*&) override { Put(name, nullptr); }
  void VisitComponent(const char* name, Component*&, const char*, ComponentKindCheck) override {
    Put(name, nullptr);
  }
  void VisitTransform(const char* name, Transform*&) override { Put(name, nullptr); }
  void VisitAsset(const char* name, const Sprite*&) override { Put(name, nullptr); }
  void VisitAsset(const char* name, const AudioClip*&) override { Put(name, nullptr); }
  void VisitAsset(const char* name, const Material*&) override { Put(name, nullptr); }
  void VisitAsset(const char* name, const Font*&) override { Put(name, nullptr); }

  void BeginRecord(const char* name) override { stack_.push_back(&Put(name, Value::object())); }
  void EndRecord() override { stack_.pop_back(); }
  size_t BeginList(const char* name, size_t currentSize) override {
    stack_.push_back(&Put(name, Value::array()));
    return currentSize;
  }
  void EndList() override { stack_.pop_back(); }

 private:
  // Adds to the innermost list, or names the value in the innermost record.
  Value& Put(const char* name, Value value) {
    Value& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(value));
      return top.back();
    }
    return top[name ? name : ""] = std::move(value);
  }

  // Only the innermost container grows, so the pointers to the outer ones
  // stay valid.
  std::vector<Value*> stack_;
};

class Reader : public StructuredVisitor {
 public:
  // A root that is not an object gives one error and a null frame, under which every Next returns
  // null, so no field changes and no further errors follow.
  Reader(const Value& root, std::vector<std::string>& errors) : errors_(errors) {
    if (root.is_object()) {
      stack_.push_back({&root, ""});
    } else {
      errors_.push_back("expected an object, found " + TypeName(root));
      stack_.push_back({nullptr, ""});
    }
  }

  using StructuredVisitor::Visit;
  void Visit(const char* name, bool& v) override {
    Read(name, "true or false", v, [](const Value& j, bool& out) {
      if (!j.is_boolean()) return false;
      out = j.get<bool>();
      return true;
    });
  }
  void Visit(const char* name, int32_t& v) override { ReadInteger(name, v); }
  void Visit(const char* name, int64_t& v) override { ReadInteger(name, v); }
  void Visit(const char* name, float& v) override { ReadReal(name, v); }
  void Visit(const char* name, double& v) override { ReadReal(name, v); }
  void Visit(const char* name, std::string& v) override {
    Read(name, "a string", v, [](const Value& j, std::string& out) {
      if (!j.is_string()) return false;
      out = j.get<std::string>();
      return true;
    });
  }

  void VisitObject(const char* name, SceneObject*&) override { Skip(name); }
  void VisitComponent(const char* name, Component*&, const char*, ComponentKindCheck) override {
    Skip(name);
  }
  void VisitTransform(const char* name, Transform*&) override { Skip(name); }
  void VisitAsset(const char* name, const Sprite*&) override { Skip(name); }
  void VisitAsset(const char* name, const AudioClip*&) override { Skip(name); }
  void VisitAsset(const char* name, const Material*&) override { Skip(name); }
  void VisitAsset(const char* name, const Font*&) override { Skip(name); }

  void BeginRecord(const char* name) override { Enter(name, "an object", &Value::is_object); }
  void EndRecord() override { stack_.pop_back(); }
  size_t BeginList(const char* name, size_t currentSize) override {
    const Value* list = Enter(name, "a list", &Value::is_array);
    return list ? list->size() : currentSize;
  }
  void EndList() override { stack_.pop_back(); }

 private:
  // node is null while reading inside something missing or refused.
  struct Frame {
    const Value* node;
    std::string path;
    size_t nextElement = 0;
  };

  // The value stored for the next field and its path; null when the field
  // is absent or null, which keeps its value.
  const Value* Next(const char* name, std::string& path) {
    Frame& top = stack_.back();
    if (!top.node) return nullptr;
    if (top.node->is_array()) {
      // Counts each element asked for, even one that then fails to convert, so the following read
      // meets the following element. A null element is returned as it is and can be reported as a
      // mismatch, while a null field in a record counts as absent.
      size_t index = top.nextElement++;
      path = top.path + "[" + std::to_string(index) + "]";
      return index < top.node->size() ? &(*top.node)[index] : nullptr;
    }
    std::string key = name ? name : "";
    // Builds paths such as keys[1].time: the list's frame has the path keys, its second element
    // keys[1], and the field adds its name after a dot.
    path = top.path.empty() ? key : top.path + "." + key;
    auto it = top.node->find(key);
    return it == top.node->end() || it->is_null() ? nullptr : &*it;
  }

  void Skip(const char* name) {
    std::string path;
    Next(name, path);
  }

  // convert returns false without touching v when the value does not fit, so a refused field keeps
  // what it held.
  template <class T, class Convert>
  void Read(const char* name, const char* expected, T& v, Convert convert) {
    std::string path;
    const Value* j = Next(name, path);
    if (j && !convert(*j, v)) Wrong(path, expected, *j);
  }

  template <class T>
  void ReadInteger(const char* name, T& v) {
    Read(name, "an integer", v, [](const Value& j, T& out) {
      constexpr auto lo = std::numeric_limits<T>::min();
      constexpr auto hi = std::numeric_limits<T>::max();
      // Unsigned values are tested first because is_number_integer is true for them too, and a
      // large one would wrap in int64_t. For int32_t, 3000000000 is above 2147483647 and is
      // refused here.
      if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) return false;
        out = static_cast<T>(u);
        return true;
      }
      if (j.is_number_integer()) {
        int64_t i = j.get<int64_t>();
        if (i < lo || i > hi) return false;
        out = static_cast<T>(i);
        return true;
      }
      // 3.0 is an integer written with a fraction; 3.5 is not.
      if (!j.is_number_float()) return false;
      double d = j.get<double>();
      // The upper bound is -lo, not hi: the largest int64_t has no exact double and would round up
      // to 2^63, while -lo is exactly 2^63. For int32_t, 2147483647.0 passes and 2147483648.0 is
      // refused.
      if (d != std::floor(d) || d < static_cast<double>(lo) || d >= -static_cast<double>(lo))
        return false;
      out = static_cast<T>(d);
      return true;
    });
  }

  template <class T>
  void ReadReal(const char* name, T& v) {
    Read(name, "a number in range", v, [](const Value& j, T& out) {
      if (!j.is_number()) return false;
      double d = j.get<double>();
      // Checked before the cast, as a double too large for a float has no defined conversion: 1e39
      // is refused for a float but read into a double.
      if (std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
      out = static_cast<T>(d);
      return true;
    });
  }

  const Value* Enter(const char* name, const char* expected,
                     bool (Value::*isKind)() const noexcept) {
    std::string path;
    const Value* j = Next(name, path);
    if (j && !(j->*isKind)()) {
      Wrong(path, expected, *j);
      j = nullptr;
    }
    // A frame is pushed even when the value is missing or refused, so the matching End call has
    // one to pop; a null node makes everything inside it keep its value.
    stack_.push_back({j, path});
    return j;
  }

  void Wrong(const std::string& path, const char* expected, const Value& found) {
    errors_.push_back(path + ": expected " + expected + ", found " + TypeName(found));
  }

  std::vector<Frame> stack_;
  std::vector<std::string>& errors_;
};

}  // namespace

bool Json::Parse(std::string_view text, Value& out, std::string& error, int maxDepth) {
  out = nullptr;
  // The depth check has to come before parsing. With maxDepth 2, [[1]] passes and [[[1]]] is
  // refused at its third bracket.
  if (NestsDeeperThan(text, maxDepth)) {
    error = "JSON nested deeper than " + std::to_string(maxDepth) + " levels";
    return false;
  }
  try {
    out = Value::parse(text);
    return true;
  } catch (const Value::exception& e) {
    error = e.what();
    out = nullptr;
    return false;
  }
}

std::string Json::Dump(const Value& value, bool escapeNonAscii) {
  // -1 puts everything on one line; the replace handler writes U+FFFD for invalid UTF-8 where the
  // default would throw.
  return value.dump(-1, ' ', escapeNonAscii, Value::error_handler_t::replace);
}

Json::Value Json::WriteFields(const Fields& fields) {
  Value root = Value::object();
  Writer writer(root);
  fields(writer);
  return root;
}

Json::ReadResult Json::ReadFields(const Value& json, const Fields& fields) {
  ReadResult result;
  Reader reader(json, result.errors);
  // Fields that fit are already stored when others fail, so errors in the result do not mean that
  // nothing was changed.
  fields(reader);
  return result;
}

}  // namespace engine
