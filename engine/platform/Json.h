#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Reflect.h"

namespace engine {

// JSON text and trees (keys keep their order), and plain records read and
// written through their Reflect field list:
//   a record to text by its fields in declaration order, text to a tree of
//   values, text to a record by field names.
// Scene references and assets are not part of a plain record: they are
// written as null and left alone when read.
class Json {
 public:
  using Value = nlohmann::ordered_json;
  using Fields = std::function<void(FieldVisitor&)>;

  // Problems met while reading a record; the fields concerned keep their
  // value.
  struct ReadResult {
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
  };

  // Deeper texts are refused before parsing: walking them (copy, dump,
  // destruction) recurses once per level and would exhaust the stack.
  static constexpr int kMaxDepth = 256;

  // Never throws; on failure out is null and error says where and why.
  static bool Parse(std::string_view text, Value& out, std::string& error,
                    int maxDepth = kMaxDepth);
  // Compact text; with escapeNonAscii every character outside ASCII is
  // written as a \u escape.
  static std::string Dump(const Value& value, bool escapeNonAscii = false);

  template <Reflectable T>
  static Value ToJson(T& record) {
    return WriteFields([&](FieldVisitor& v) { record.Reflect(v); });
  }
  template <Reflectable T>
  static std::string ToText(T& record, bool escapeNonAscii = false) {
    return Dump(ToJson(record), escapeNonAscii);
  }
  // Fields missing from json (or null there) keep their value; fields of
  // the wrong type keep it too and are reported.
  template <Reflectable T>
  static ReadResult FromJson(const Value& json, T& record) {
    return ReadFields(json, [&](FieldVisitor& v) { record.Reflect(v); });
  }
  template <Reflectable T>
  static ReadResult FromText(std::string_view text, T& record) {
    Value json;
    std::string error;
    if (!Parse(text, json, error)) return {{error}};
    return FromJson(json, record);
  }

  static Value WriteFields(const Fields& fields);
  static ReadResult ReadFields(const Value& json, const Fields& fields);
};

}  // namespace engine
