/*
 * Turns the player's profile into JSON text and back, and repairs what comes back wrong. Writer,
 * loader and salvager all walk Fields(), whose member pointers lead to the typed fields. On
 * reading, a JSON value first becomes plain text through TextForm and is then parsed by Assign, so
 * a number stored as a string is accepted too. LoadJson needs a whole JSON object, while Salvage
 * picks single fields out of a text that is not one. Neither checks ranges; RepairRanges and
 * RepairSkinRanges do that as separate steps.
 */
#include "game/progression/Data.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/CharConv.h"
#include "engine/platform/Json.h"
#include "game/modes/RankTier.h"

namespace {

using Json = engine::Json::Value;

// The text form of a JSON value: strings as they stand, numbers in decimal
// (a double in its shortest form, so 0.0 reads "0"); none for anything else.
std::optional<std::string> TextForm(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return value.get<std::string>();
    case Json::value_t::number_integer:
      return std::to_string(value.get<int64_t>());
    case Json::value_t::number_unsigned:
      return std::to_string(value.get<uint64_t>());
    case Json::value_t::number_float: {
      // The shortest form of a double needs at most 24 characters, so 32 are enough.
      char buffer[32];
      auto r = engine::ToChars(buffer, buffer + sizeof buffer, value.get<double>());
      return std::string(buffer, r.ptr);
    }
    // Only text fields can take these words; for a number field they fail in ParseInt32.
    case Json::value_t::boolean:
      return value.get<bool>() ? "True" : "False";
    default:
      return std::nullopt;
  }
}

std::optional<int32_t> ParseInt32(const std::string& text) {
  std::string_view digits = text;
  // std::from_chars accepts a minus sign but no plus, so a leading plus is removed first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  int32_t value = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole text must be one number within int32 range: "12a" and "3000000000" both give none,
  // not a partial or wrapped value.
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// Stores the text into the field; false when it does not parse as its type.
bool Assign(Data& data, const Data::Member& member, const std::string& text) {
  return std::visit(
      [&](auto pointer) -> bool {
        using T = std::remove_reference_t<decltype(data.*pointer)>;
        if constexpr (std::is_same_v<T, std::string> ||
                      std::is_same_v<T, std::optional<std::string>>) {
          // A text field takes any form, so this branch cannot fail. In the other branch a refused
          // text leaves the field unchanged.
          data.*pointer = text;
          return true;
        } else {
          std::optional<int32_t> value = ParseInt32(text);
          if (!value) return false;
          data.*pointer = static_cast<T>(*value);
          return true;
        }
      },
      member);
}

constexpr int32_t kMostInt = std::numeric_limits<int32_t>::max();

// Clamps one field into [low, high], noting the change.
void Repair(const char* name, int32_t& field, int32_t low, int32_t high,
            std::vector<std::string>& changes) {
  // std::clamp requires low to be no greater than high, which callers must ensure. Money at -5
  // with low 0 becomes 0 and is noted as "Money: -5 -> 0".
  const int32_t repaired = std::clamp(field, low, high);
  if (repaired == field) return;
  changes.push_back(std::string(name) + ": " + std::to_string(field) + " -> " +
                    std::to_string(repaired));
  field = repaired;
}

// The JSON value that starts at text[at] (a string with its escapes, or a
// bare word or number), when it reads cleanly.
std::optional<Json> ValueAt(std::string_view text, size_t at) {
  size_t end = at;
  if (at < text.size() && text[at] == '"') {
    // A backslash skips the character after it, so an escaped quote does not end the string. That
    // skip can carry end past the text, which is why the check below uses >= and not ==.
    for (end = at + 1; end < text.size() && text[end] != '"'; ++end)
      if (text[end] == '\\') ++end;
    if (end >= text.size()) return std::nullopt;
    ++end;
  } else {
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                 std::string_view("+-.").find(text[end]) != std::string_view::npos))
      ++end;
  }
  Json value;
  std::string error;
  // An unchanged end means the value starts with something else, such as a brace, a bracket or a
  // space, and none of these is read.
  if (end == at || !engine::Json::Parse(text.substr(at, end - at), value, error))
    return std::nullopt;
  return value;
}

// The returned pointer leads into the static list of Fields(), so it stays valid after the call.
const Data::Member* FindMember(const std::string& key) {
  for (const Data::FieldInfo& field : Data::Fields())
    if (key == field.name) return &field.member;
  return nullptr;
}

}  // namespace

const std::vector<Data::FieldInfo>& Data::Fields() {
  // The names are the keys of stored profiles. Renaming one makes LoadJson report the old key as
  // unknown and the new one as missing, and the field keeps its default.
  static const std::vector<FieldInfo> fields{
      {"Name", &Data::Name},
      {"Level", &Data::Level},
      {"Experience", &Data::Experience},
      {"Money", &Data::Money},
      {"SpeedLevel", &Data::SpeedLevel},
      {"StrongLevel", &Data::StrongLevel},
      {"HealthLevel", &Data::HealthLevel},
      {"GetSkinCount", &Data::GetSkinCount},
      {"GetSpecualSkinCount", &Data::GetSpecualSkinCount},
      {"GetRewardSkinCount", &Data::GetRewardSkinCount},
      {"UsedSkinIndex", &Data::UsedSkinIndex},
      {"UsedSkinID", &Data::UsedSkinID},
      {"UsedMapID", &Data::UsedMapID},
      {"RankingNumber", &Data::RankingNumber},
      {"BestScore_6", &Data::BestScore_6},
      {"Day", &Data::Day},
      {"ThisDayHour", &Data::ThisDayHour},
      {"Time", &Data::Time},
      {"LastLoginDay", &Data::LastLoginDay},
      {"DaySignCount", &Data::DaySignCount},
      {"version", &Data::version},
      {"EvaluateState", &Data::EvaluateState},
      {"dyRecordLimit", &Data::dyRecordLimit},
  };
  return fields;
}

std::string Data::ToJson() const {
  Json object = Json::object();
  for (const FieldInfo& field : Fields()) {
    std::visit(
        [&](auto pointer) {
          const auto& value = this->*pointer;
          using T = std::decay_t<decltype(value)>;
          // A name not yet given is written as null, which keeps it distinct from an empty name.
          if constexpr (std::is_same_v<T, std::optional<std::string>>)
            object[field.name] = value ? Json(*value) : Json(nullptr);
          else
            object[field.name] = value;
        },
        field.member);
  }
  // The replace handler swaps invalid UTF-8 for a replacement character; the library's default
  // handler would throw, and a name with bad bytes could then not be stored.
  return object.dump(-1, ' ', true, Json::error_handler_t::replace);
}

std::vector<std::string> Data::RepairRanges() {
  std::vector<std::string> changes;
  // Levels start at 1, the counts and balances below at 0. Fields not listed in this method, such
  // as Day, Time and version, have no range here and stay as loaded.
  for (auto [name, field] :
       {std::pair{"Level", &Level}, std::pair{"SpeedLevel", &SpeedLevel},
        std::pair{"StrongLevel", &StrongLevel}, std::pair{"HealthLevel", &HealthLevel}})
    Repair(name, *field, 1, kMostInt, changes);
  for (auto [name, field] :
       {std::pair{"Experience", &Experience}, std::pair{"Money", &Money},
        std::pair{"GetSkinCount", &GetSkinCount},
        std::pair{"GetSpecualSkinCount", &GetSpecualSkinCount},
        std::pair{"GetRewardSkinCount", &GetRewardSkinCount},
        std::pair{"UsedSkinIndex", &UsedSkinIndex}, std::pair{"BestScore_6", &BestScore_6},
        std::pair{"DaySignCount", &DaySignCount}, std::pair{"dyRecordLimit", &dyRecordLimit}})
    Repair(name, *field, 0, kMostInt, changes);
  Repair("RankingNumber", RankingNumber, 1, RankTier::kTopRank, changes);
  return changes;
}

std::vector<std::string> Data::RepairSkinRanges(int32_t skinCount) {
  std::vector<std::string> changes;
  // Without a skin list there is no bound to apply, and the upper limit skinCount - 1 would fall
  // below 0. With 20 skins, an owned count of 25 becomes 20 and an equipped index of 25 becomes
  // 19.
  if (skinCount <= 0) return changes;
  Repair("GetSkinCount", GetSkinCount, 0, skinCount, changes);
  Repair("UsedSkinIndex", UsedSkinIndex, 0, skinCount - 1, changes);
  return changes;
}

std::vector<std::string> Data::Salvage(std::string_view text) {
  std::vector<std::string> taken;
  for (const FieldInfo& field : Fields()) {
    // The opening quote belongs to the search key, so "Level" is not found inside "SpeedLevel".
    // The colon must follow directly, as in the compact text ToJson writes.
    const std::string key = std::string("\"") + field.name + "\":";
    for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) {
      if (at == 0 || (text[at - 1] != '{' && text[at - 1] != ',')) continue;
      std::optional<Json> value = ValueAt(text, at + key.size());
      std::optional<std::string> form = value ? TextForm(*value) : std::nullopt;
      if (form && Assign(*this, field.member, *form)) taken.push_back(field.name);
      // The first key in a valid place decides, even when its value could not be read; later
      // repeats are not tried.
      break;
    }
  }
  return taken;
}

Data::LoadResult Data::LoadJson(std::string_view text) {
  LoadResult result;
  result.parsedText = "{}";
  // An empty text counts as readable and reports nothing missing, so a first start is not taken
  // for damage.
  if (text.empty()) return result;
  Json parsed;
  std::string error;
  // The engine's parser refuses texts nested too deep to walk safely.
  if (!engine::Json::Parse(text, parsed, error) || !parsed.is_object()) {
    result.readable = false;
    return result;
  }
  for (const auto& [key, value] : parsed.items()) {
    // Nulls are passed over here and judged in the loop below: a null Name is fine, a null Money
    // is listed as missing.
    if (value.is_null()) continue;
    const Member* member = FindMember(key);
    if (!member) {
      result.unknown.push_back(key);
      continue;
    }
    std::optional<std::string> form = TextForm(value);
    // A refused value does not stop the loop, so the fields around it are still loaded.
    if (!form || !Assign(*this, *member, *form)) result.skipped.push_back(key);
  }
  for (const FieldInfo& field : Fields()) {
    auto found = parsed.find(field.name);
    const bool nullable = std::holds_alternative<std::optional<std::string> Data::*>(field.member);
    if (found == parsed.end() || (found->is_null() && !nullable))
      result.missing.push_back(field.name);
  }
  result.parsedText = parsed.dump(-1, ' ', false, Json::error_handler_t::replace);
  return result;
}
