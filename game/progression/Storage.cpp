/*
 * Stores each configuration string as a pair of preferences: the value, and an MD5 of the value
 * wrapped in iemi. Reading recomputes the hash and falls back to the default on a mismatch.
 * Because iemi is part of each hash, Init has to run before values are read or written; entries
 * written under another iemi read as defaults.
 */
#include "game/progression/Storage.h"

#include "engine/platform/Md5.h"
#include "engine/platform/PlayerPrefs.h"

#ifndef RB_INTEGRITY_SALT
#error "RB_INTEGRITY_SALT is a build setting (game/CMakeLists.txt)"
#endif

namespace {
std::string ValueKey(const std::string& type) {
  return "key_" + type;
}
// For type "sound" the pair is "key_sound" and "key_sound_s".
std::string CheckKey(const std::string& type) {
  return "key_" + type + "_s";
}
}  // namespace

std::string Storage::iemi = RB_INTEGRITY_SALT;

std::string Storage::CheckValue(const std::string& value) {
  return md5(iemi + value + iemi);
}

std::string Storage::ReadConfig(const std::string& type, const std::string& defaultValue) {
  std::string value = engine::PlayerPrefs::GetString(ValueKey(type), defaultValue);
  std::string check = engine::PlayerPrefs::GetString(CheckKey(type), "");
  // With no stored value the default itself is hashed; a missing check fails the comparison, and
  // the default is returned either way.
  return CheckValue(value) == check ? value : defaultValue;
}

void Storage::WriteConfig(const std::string& type, const std::string& value) {
  engine::PlayerPrefs::SetString(ValueKey(type), value);
  engine::PlayerPrefs::SetString(CheckKey(type), CheckValue(value));
}

std::string Storage::md5(const std::string& input) {
  return engine::Md5::Hex(input);
}

void Storage::Init(const std::string& prefix) {
  // Built from the salt again, not from the current iemi, so repeated calls do not pile up
  // prefixes.
  iemi = prefix + RB_INTEGRITY_SALT;
  if (ReadConfig(TypeVersion, "null") != CurVersion) WriteConfig(TypeVersion, CurVersion);
}

void Storage::SaveConfig() {
  engine::PlayerPrefs::Save();
}

void Storage::RemoveConfig(const std::string& type) {
  engine::PlayerPrefs::DeleteKey(ValueKey(type));
  engine::PlayerPrefs::DeleteKey(CheckKey(type));
}

void Storage::RemoveAllConfig() {
  engine::PlayerPrefs::DeleteAll();
}
