#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The player's profile. The field order is the key order of the stored text.
struct Data {
  std::optional<std::string> Name;  // null until a name is given or asked for
  int32_t Level = 1;
  int32_t Experience = 0;
  int32_t Money = 0;
  int32_t SpeedLevel = 1;
  int32_t StrongLevel = 1;
  int32_t HealthLevel = 1;
  int32_t GetSkinCount = 2;
  int32_t GetSpecualSkinCount = 0;
  int32_t GetRewardSkinCount = 0;
  int32_t UsedSkinIndex = 0;
  std::string UsedSkinID;
  std::string UsedMapID;
  int32_t RankingNumber = 1;
  int32_t BestScore_6 = 0;
  int32_t Day = 0;
  int32_t ThisDayHour = 0;
  double Time = 0.0;
  std::string LastLoginDay;
  int32_t DaySignCount = 0;
  int32_t version = 0;
  int32_t EvaluateState = 0;
  int32_t dyRecordLimit = 0;

  // One entry per field, in declared order: the writer and the loader both
  // walk this list, so a new field cannot be forgotten by one of them.
  using Member = std::variant<std::optional<std::string> Data::*, std::string Data::*,
                              int32_t Data::*, double Data::*>;
  struct FieldInfo {
    const char* name;
    Member member;
  };
  static const std::vector<FieldInfo>& Fields();

  // Compact JSON, keys in field order, non-ASCII as \u escapes.
  std::string ToJson() const;

  struct LoadResult {
    bool readable = true;              // the text was a JSON object (or empty)
    std::vector<std::string> skipped;  // keys whose value did not parse as the field's type
    std::vector<std::string> unknown;  // keys that name no field ("Mondy" for "Money")
    // Fields the text gives no value: the game writes every field, with a
    // value in all but the name, so a key left out means a changed text.
    std::vector<std::string> missing;
    std::string parsedText;  // the parsed object, as text
    // Something in the text could not be taken.
    bool damaged() const {
      return !readable || !skipped.empty() || !unknown.empty() || !missing.empty();
    }
  };
  // Takes every known key whose value parses; null values, unknown keys,
  // unparsable values and missing keys leave their field as it is.
  LoadResult LoadJson(std::string_view text);
  // Takes what can still be read from a damaged text (cut short, a byte
  // changed, garbage after it): each field whose key and value stand intact
  // right after a brace or a comma. Returns the fields taken.
  std::vector<std::string> Salvage(std::string_view text);

  // Brings fields outside their valid range (negative coins, level 0, a
  // ranking beyond the top tier) back to the nearest valid value. Returns
  // one "field: old -> new" entry per change.
  std::vector<std::string> RepairRanges();
  // The same for the fields bounded by the skin list: owned shop skins at
  // most the list's size, the equipped skin an index into it.
  std::vector<std::string> RepairSkinRanges(int32_t skinCount);

  bool operator==(const Data&) const = default;
};
