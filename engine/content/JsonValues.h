#pragma once
// Conversions between engine values and JSON shared by the content loaders
// and the debug dump.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

using JsonValue = nlohmann::ordered_json;

// "a string", "an array", ... for error messages.
std::string JsonTypeName(const JsonValue& value);

// Parses a whole file; false with a message (including the position of a
// syntax error) otherwise.
bool ReadJsonFile(const std::string& path, JsonValue& out, std::string& error);
bool ParseJsonText(std::string_view text, JsonValue& out, std::string& error);

// A number that fits a float.
std::optional<float> FloatFromJson(const JsonValue& value);
// A number with no fractional part.
std::optional<int64_t> IntegerFromJson(const JsonValue& value);
std::optional<Vec2> Vec2FromJson(const JsonValue& value);
// [x, y] (z = 0) or [x, y, z].
std::optional<Vec3> Vec3FromJson(const JsonValue& value);
// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a].
std::optional<Color> ColorFromJson(const JsonValue& value);
// Degrees about z, Euler degrees [x, y, z] or a quaternion [x, y, z, w].
std::optional<Quat> RotationFromJson(const JsonValue& value);

// The shortest decimal that reads back as the same float.
JsonValue FloatToJson(float value);
JsonValue Vec2ToJson(Vec2 v);
JsonValue Vec3ToJson(Vec3 v);
JsonValue QuatToJson(Quat q);
// Hex when that is exact, numbers otherwise; withAlpha false drops alpha.
JsonValue ColorToJson(const Color& c, bool withAlpha = true);

}  // namespace engine
