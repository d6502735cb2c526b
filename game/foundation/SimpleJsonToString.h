#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// One-level JSON object text from alternating keys and values, for the
// analytics event headers and parameters.
class SimpleJsonToString {
 public:
  // A key or value: nothing, text, an integer, a real number or a flag.
  struct Value {
    std::variant<std::monostate, std::string, int64_t, double, bool> v;
    Value() = default;
    Value(std::nullptr_t) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(int i) : v(int64_t{i}) {}
    Value(int64_t i) : v(i) {}
    Value(float f) : v(double{f}) {}
    Value(double d) : v(d) {}
    Value(bool b) : v(b) {}
  };

  // Text as it goes between the quotes of a JSON string; the game's own
  // labels come out unchanged.
  static std::string Escaped(const std::string& text);

  // None (and an empty error line in the log) for an odd number of elements.
  static std::optional<std::string> Hash(const std::vector<Value>& args);
};
