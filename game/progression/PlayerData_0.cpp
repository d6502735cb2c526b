#include "game/progression/PlayerData_0.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Facades.h"
#include "game/presentation/TextManager.h"

PlayerData_0& PlayerData_0::Instance() {
  if (!instance) instance.reset(new PlayerData_0());
  return *instance;
}

void PlayerData_0::ResetInstance() {
  instance.reset();
}

PlayerData_0::PlayerData_0() {
  data.Level = 1;
  AnalysisData(engine::PlayerPrefs::GetString(GameFileKey, ""));
}

void PlayerData_0::SetMoney(int32_t value) {
  data.Money = value;
  changeMoney.Invoke(data.Money);
}

const std::string& PlayerData_0::PlayerName() {
  if (!data.Name || data.Name->empty())
    data.Name = TextManager::ChineseInterface() ? "玩家" : "Player";
  return *data.Name;
}

void PlayerData_0::AnalysisData(const std::string& text) {
  Data::LoadResult result = data.LoadJson(text);
  if (!result.readable || !result.skipped.empty()) {
    // Keep what could not be read, so a later save never destroys it.
    engine::PlayerPrefs::SetString(UnreadableGameFileKey, text);
    std::string line = "Load: unreadable profile kept under " + UnreadableGameFileKey;
    for (size_t i = 0; i < result.skipped.size(); ++i)
      line += (i == 0 ? "; skipped " : ", ") + result.skipped[i];
    engine::Debug::LogWarning(line);
  }
  engine::Debug::Log(result.parsedText);
}

void PlayerData_0::Save() {
  engine::PlayerPrefs::SetString(GameFileKey, data.ToJson());
  engine::Debug::Log("Save");
}
