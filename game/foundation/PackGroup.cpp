/*
 * Implements the lookups of the registry on one linear search by name, FindByName. The getters
 * differ in what they make of a miss: pointers come back null, numbers read as 1, a voice is
 * empty, and GetNumber() adds the entry instead.
 */
#include "game/foundation/PackGroup.h"

namespace {
template <class Record>
Record* FindByName(std::vector<Record>& list, std::string_view name) {
  for (Record& record : list)
    if (record.Name == name) return &record;
  return nullptr;
}
template <class Record>
const Record* FindByName(const std::vector<Record>& list, std::string_view name) {
  for (const Record& record : list)
    if (record.Name == name) return &record;
  return nullptr;
}
}  // namespace

void PackGroup::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "ItemPacks", ItemPacks);
  engine::Field(v, "ItemsPacks", ItemsPacks);
  engine::Field(v, "SpritePacks", SpritePacks);
  engine::Field(v, "NumberPacks", NumberPacks);
  engine::Field(v, "ColorGroup", ColorGroup);
  engine::Field(v, "VoicePacks", VoicePacks);
  engine::Field(v, "MaterialPacks", MaterialPacks);
}

ItemsPack* PackGroup::GetItemsPack(std::string_view Name) {
  return FindByName(ItemsPacks, Name);
}

const engine::Sprite* PackGroup::GetSprite(std::string_view Name) const {
  const SpritePack* pack = FindByName(SpritePacks, Name);
  return pack ? pack->Sprite : nullptr;
}

const NumberPack* PackGroup::FindNumber(std::string_view Name) const {
  return FindByName(NumberPacks, Name);
}

// The fallback is 1 and not 0, so a missing number used as a factor changes nothing.
float PackGroup::GetfloatNumber(std::string_view Name) const {
  const NumberPack* pack = FindNumber(Name);
  return pack ? pack->floatNumber : 1.0f;
}

int32_t PackGroup::GetintNumber(std::string_view Name) const {
  const NumberPack* pack = FindNumber(Name);
  return pack ? pack->intNumber : 1;
}

// The appended entry holds zeros, which changes later reads: GetintNumber() of a missing name
// gives 1 before this call and 0 after it. Appending can also move the list, so references from
// earlier calls must not be kept.
NumberPack& PackGroup::GetNumber(std::string_view Name) {
  if (NumberPack* pack = FindByName(NumberPacks, Name)) return *pack;
  NumberPacks.emplace_back(std::string(Name), 0, 0.0f);
  return NumberPacks.back();
}

// Returns a copy, so the result does not depend on later changes to VoicePacks.
std::optional<VoicePack> PackGroup::GetVoice(std::string_view Name) const {
  const VoicePack* pack = FindByName(VoicePacks, Name);
  if (!pack) return std::nullopt;
  return *pack;
}

const engine::Material* PackGroup::GetMaterial(std::string_view Name) const {
  const MaterialPack* pack = FindByName(MaterialPacks, Name);
  return pack ? pack->material : nullptr;
}
