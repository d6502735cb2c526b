/*
 * Builds the text of a one-level object by appending to a single string. Hash walks the flat
 * argument list two elements at a time, the first going to AppendKey and the second to
 * AppendValue. Both send text through AppendEscaped, which Escaped also offers on its own.
 */
#include "game/foundation/SimpleJsonToString.h"

#include <charconv>

#include "engine/core/CharConv.h"
#include "engine/scene/Facades.h"

namespace {

// The labels the game passes need no escaping and stay byte-identical;
// outside text is escaped as JSON requires.
void AppendEscaped(std::string& out, const std::string& text) {
  static const char* hex = "0123456789abcdef";
  for (char c : text) {
    // Where char is signed, a UTF-8 byte above 0x7F would be negative, count as less than 0x20 and
    // index hex out of range. As unsigned it reaches the last branch and is copied unchanged.
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      switch (c) {
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        default:
          out += "\\u00";
          // The high half of the byte comes first: 0x1B gives the digits 1 and b.
          out += hex[u >> 4];
          out += hex[u & 15];
      }
    } else {
      out += c;
    }
  }
}

std::string NumberText(double d) {
  char buffer[32];
  auto result = engine::ToChars(buffer, buffer + sizeof buffer, d);
  // The end pointer sets the length, so the buffer needs no terminating zero.
  return std::string(buffer, result.ptr);
}

// Strings between quotes; other values in their plain text form.
void AppendValue(std::string& out, const SimpleJsonToString::Value& value) {
  std::visit(
      [&out](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::string>) {
          out += '"';
          AppendEscaped(out, x);
          out += '"';
        } else if constexpr (std::is_same_v<T, int64_t>) {
          out += std::to_string(x);
        } else if constexpr (std::is_same_v<T, double>) {
          out += NumberText(x);
        } else if constexpr (std::is_same_v<T, bool>) {
          out += x ? "True" : "False";
        }
      },
      value.v);
}

// A key is written between quotes whatever its kind.
void AppendKey(std::string& out, const SimpleJsonToString::Value& key) {
  // A number is written as a value first and quoted afterwards, so 7 becomes "7". Text is taken as
  // it is, because AppendValue would add quotes that AppendEscaped would then escape.
  std::string text;
  if (const auto* s = std::get_if<std::string>(&key.v))
    text = *s;
  else
    AppendValue(text, key);
  out += '"';
  AppendEscaped(out, text);
  out += "\":";
}

}  // namespace

std::string SimpleJsonToString::Escaped(const std::string& text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

std::optional<std::string> SimpleJsonToString::Hash(const std::vector<Value>& args) {
  // Refusing an odd count here keeps args[i + 1] below in range. An empty list passes and gives
  // "{}".
  if (args.size() % 2 != 0) {
    engine::Debug::LogError("");
    return std::nullopt;
  }
  std::string out = "{";
  for (size_t i = 0; i < args.size(); i += 2) {
    if (i > 0) out += ',';
    AppendKey(out, args[i]);
    AppendValue(out, args[i + 1]);
  }
  out += '}';
  return out;
}
