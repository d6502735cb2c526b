/*
 * Answers text requests from the authored groups in the language the device reported at Awake.
 * Both GetText forms go through Lookup, which picks the Chinese or English side at each call, so a
 * changed Language shows at the next request. The random names come from a separate resource per
 * language, which UserNames parses anew on each call.
 */
#include "game/presentation/TextManager.h"

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Facades.h"
#include "engine/scene/World.h"

namespace {
std::string WithLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Each "/r" pair counts, even inside a word: "A/rB" gives A, a line break and B. A slash at
    // the end or before another character stays.
    if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == 'r') {
      out += "\r\n";
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
}  // namespace

TextManager::~TextManager() {
  if (Instance == this) Instance = nullptr;
}

void TextManager::Awake() {
  Instance = this;
  isSystemLanguage = true;
  Language = engine::Application::SystemLanguage();
}

void TextManager::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "textDataPacks", textDataPacks);
}

bool TextManager::IsChinese(int language) {
  return language == engine::language::kChinese ||
         language == engine::language::kChineseSimplified ||
         language == engine::language::kChineseTraditional;
}

bool TextManager::ChineseInterface() {
  return IsChinese(Instance ? Instance->Language : engine::Application::SystemLanguage());
}

// A null group searches all groups, while an empty group name matches only groups with an empty
// name.
std::string TextManager::Lookup(const std::string_view* group, std::string_view key) const {
  const bool chinese = IsChinese(Language);
  const std::string* found = nullptr;
  for (const TextDatasPack& pack : textDataPacks) {
    if (group && pack.Name != *group) continue;
    // There is no early exit on a match: running on to the end is what lets a later entry override
    // an earlier one.
    for (const TextData& entry : pack.textDatas)
      if (entry.Name == key) found = chinese ? &entry.CnContens : &entry.EnContens;
  }
  return found ? WithLineBreaks(*found) : std::string();
}

std::string TextManager::GetText(std::string_view TextDatasPackName,
                                 std::string_view TextDataName) const {
  return Lookup(&TextDatasPackName, TextDataName);
}

std::string TextManager::GetText(std::string_view TextDataName) const {
  return Lookup(nullptr, TextDataName);
}

std::string TextManager::GetUserName() const {
  auto* resources = world().Service<engine::Resources>();
  if (!resources) return {};
  std::string text;
  resources->Load(IsChinese(Language) ? "UserName_CN" : "UserName_EN", text);
  return text;
}

std::vector<std::string> TextManager::UserNames() const {
  engine::Json::Value list;
  std::string error;
  std::vector<std::string> names;
  if (!engine::Json::Parse(GetUserName(), list, error) || !list.is_array()) {
    engine::Log::Warning("user name list unreadable: " + error);
    return names;
  }
  for (const engine::Json::Value& name : list)
    if (name.is_string()) names.push_back(name.get<std::string>());
  return names;
}
