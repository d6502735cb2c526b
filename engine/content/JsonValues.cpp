/*
 * Converts between parsed JSON and the engine's numbers, vectors, colours and rotations, and reads
 * JSON text from memory or disk. The value readers return nullopt instead of a partial result, so
 * a caller can report the fault and keep what it had. Array forms go through NumbersOf, which
 * passes each element to FloatFromJson; the writers likewise build on FloatToJson, so range and
 * rounding rules sit in those two functions.
 */
#include "engine/content/JsonValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/CharConv.h"
#include "engine/platform/Json.h"

namespace engine {

std::string JsonTypeName(const JsonValue& value) {
  switch (value.type()) {
    case JsonValue::value_t::null:
      return "null";
    case JsonValue::value_t::object:
      return "an object";
    case JsonValue::value_t::array:
      return "an array";
    case JsonValue::value_t::string:
      return "a string";
    case JsonValue::value_t::boolean:
      return "a boolean";
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
      return "an integer";
    case JsonValue::value_t::number_float:
      return "a number";
    default:
      return "an unsupported value";
  }
}

bool ParseJsonText(std::string_view text, JsonValue& out, std::string& error) {
  // Scene files nest two levels per object generation; the loader reports
  // objects nested too deeply itself, well within this limit.
  constexpr int kSceneFileDepth = 1024;
  // The library's message carries the line and column of the fault.
  if (Json::Parse(text, out, error, kSceneFileDepth)) return true;
  error = "not valid JSON: " + error;
  return false;
}

bool ReadJsonFile(const std::string& path, JsonValue& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJsonText(text.str(), out, error);
}

std::optional<int64_t> IntegerFromJson(const JsonValue& value) {
  if (value.is_number_integer()) {
    // is_number_integer is true for unsigned values too, and get<int64_t> would turn one above
    // 2^63 - 1 into a negative number, so those are refused first.
    if (value.is_number_unsigned() &&
        value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
      return std::nullopt;
    return value.get<int64_t>();
  }
  // A float with a whole value counts as an integer: 3.0 reads as 3, 3.5 is refused. NaN fails the
  // trunc comparison and infinity fails the range.
  if (value.is_number_float()) {
    double d = value.get<double>();
    // 2^63 is the first double beyond int64.
    if (std::trunc(d) == d && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)
      return int64_t(d);
  }
  return std::nullopt;
}

std::optional<float> FloatFromJson(const JsonValue& value) {
  if (!value.is_number()) return std::nullopt;
  double d = value.get<double>();
  // The negated <= also refuses NaN, which compares false with everything, along with values too
  // large for a float such as 1e39.
  if (!(std::fabs(d) <= double(std::numeric_limits<float>::max()))) return std::nullopt;
  return float(d);
}

namespace {

// Fills out as it goes, so after false it may be partly written and must be dropped. Elements the
// array lacks keep the caller's presets, which is how a missing z or alpha gets its default.
bool NumbersOf(const JsonValue& value, size_t minCount, size_t maxCount, float* out) {
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
  for (size_t i = 0; i < value.size(); ++i) {
    std::optional<float> f = FloatFromJson(value[i]);
    if (!f) return false;
    out[i] = *f;
  }
  return true;
}

}  // namespace

std::optional<Vec2> Vec2FromJson(const JsonValue& value) {
  float n[2];
  if (!NumbersOf(value, 2, 2, n)) return std::nullopt;
  return Vec2{n[0], n[1]};
}

std::optional<Vec3> Vec3FromJson(const JsonValue& value) {
  float n[3] = {0, 0, 0};
  if (!NumbersOf(value, 2, 3, n)) return std::nullopt;
  return Vec3{n[0], n[1], n[2]};
}

std::optional<Color> ColorFromJson(const JsonValue& value) {
  if (value.is_string()) {
    Color c;
    if (!Color::Parse(value.get<std::string>(), &c)) return std::nullopt;
    return c;
  }
  float n[4] = {0, 0, 0, 1};
  if (!NumbersOf(value, 3, 4, n)) return std::nullopt;
  return Color{n[0], n[1], n[2], n[3]};
}

std::optional<Quat> RotationFromJson(const JsonValue& value) {
  if (value.is_number()) {
    std::optional<float> degrees = FloatFromJson(value);
    if (!degrees) return std::nullopt;
    return math::RotationZ(*degrees);
  }
  float n[4];
  if (!NumbersOf(value, 3, 4, n)) return std::nullopt;
  if (value.size() == 3) return math::Euler({n[0], n[1], n[2]});
  // JSON order is x, y, z, w, but Quat takes w first.
  return Quat{n[3], n[0], n[1], n[2]};
}

JsonValue FloatToJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  // Widening 0.1f straight to double would print as 0.10000000149011612. Going through the float's
  // short text gives the double nearest 0.1 instead. The buffer range stops one byte early so the
  // terminator fits.
  char text[64];
  auto end = ToChars(text, text + sizeof text - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

JsonValue Vec2ToJson(Vec2 v) {
  return JsonValue::array({FloatToJson(v.x), FloatToJson(v.y)});
}

JsonValue Vec3ToJson(Vec3 v) {
  return JsonValue::array({FloatToJson(v.x), FloatToJson(v.y), FloatToJson(v.z)});
}

JsonValue QuatToJson(Quat q) {
  return JsonValue::array({FloatToJson(q.x), FloatToJson(q.y), FloatToJson(q.z), FloatToJson(q.w)});
}

JsonValue ColorToJson(const Color& c, bool withAlpha) {
  auto byte = [](float f) { return int(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  char hex[16];
  if (withAlpha)
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  else
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  Color parsed;
  // Hex has 8 bits per channel: 0.5 becomes lround(127.5) = 128, or 80 in hex. Unless the string
  // parses back to identical floats, the colour is written as an array, which also keeps channels
  // outside 0 to 1 that the clamp cut.
  bool exact = Color::Parse(hex, &parsed) && parsed.r == c.r && parsed.g == c.g &&
               parsed.b == c.b && (!withAlpha || parsed.a == c.a);
  if (exact) return hex;
  JsonValue numbers = JsonValue::array({FloatToJson(c.r), FloatToJson(c.g), FloatToJson(c.b)});
  if (withAlpha) numbers.push_back(FloatToJson(c.a));
  return numbers;
}

}  // namespace engine
