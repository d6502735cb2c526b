/*
 * Gives static access to the settings service of the current World. The store is looked up again
 * on each call, so nothing is cached here and a change of World takes effect at once. Numbers pass
 * through text in both directions: the setters format them and go through SetString, the getters
 * fetch the text and parse it back.
 */
#include "engine/platform/PlayerPrefs.h"

#include <charconv>
#include <optional>

#include "engine/core/CharConv.h"
#include "engine/platform/ISettingsStore.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The whole text must be the number; "12abc" is not 12.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [stop, ec] = FromChars(text.data(), end, value);
  // Leftover characters, a failed conversion and an empty text are refused alike, so the caller
  // falls back to its default.
  if (ec != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

// Shortest text that reads back as the same number, independent of locale.
template <class T>
std::string NumberText(T value) {
  char buffer[32];
  auto [end, ec] = ToChars(buffer, buffer + sizeof buffer, value);
  // A failed conversion gives an empty text, which ParseNumber refuses, so it would read back as
  // the default.
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

template <class T>
T GetNumber(ISettingsStore* store, const std::string& key, T defaultValue) {
  // A missing key is settled here, before any parsing; a key that exists but holds text such as
  // "abc" falls to value_or below.
  if (!store || !store->HasKey(key)) return defaultValue;
  return ParseNumber<T>(store->GetString(key)).value_or(defaultValue);
}

}  // namespace

ISettingsStore* PlayerPrefs::Store() {
  World* world = World::Current();
  // Null without a World; the callers test the pointer before using it.
  return world ? world->Service<ISettingsStore>() : nullptr;
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
  return GetNumber(Store(), key, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return GetNumber(Store(), key, defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  ISettingsStore* store = Store();
  return store ? store->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
  SetString(key, NumberText(value));
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  SetString(key, NumberText(value));
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  ISettingsStore* store = Store();
  return store && store->SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  ISettingsStore* store = Store();
  return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (ISettingsStore* store = Store()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  if (ISettingsStore* store = Store()) store->DeleteAll();
}

bool PlayerPrefs::Writable() {
  ISettingsStore* store = Store();
  return store && store->Writable();
}

void PlayerPrefs::Save() {
  if (ISettingsStore* store = Store()) store->Flush();
}

}  // namespace engine
