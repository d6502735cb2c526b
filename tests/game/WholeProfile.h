#pragma once
// A stored profile as the game writes it: every field, in order. Texts that
// leave keys out are damaged profiles, so tests about anything else store
// whole ones.
#include <nlohmann/json.hpp>
#include <string>

#include "game/progression/Data.h"

// A fresh profile with the fields of `partial`, a JSON object such as
// R"({"Level":3,"Money":90})" (values the game would not write, such as -50
// or "lots", stand as given; keys it does not know are added at the end).
inline std::string WholeProfile(const std::string& partial = "{}") {
  using Json = nlohmann::ordered_json;
  Json profile = Json::parse(Data{}.ToJson());
  const Json fields = Json::parse(partial);
  for (const auto& [key, value] : fields.items()) profile[key] = value;
  return profile.dump(-1, ' ', true);
}
