#pragma once
#include <string>

// Configuration strings under keys of their own, each guarded by an MD5
// check value: a value edited outside the game reads as the default.
class Storage {
 public:
  static inline const std::string TypeInfos = "useInfo";
  static inline const std::string TypeSound = "sound";
  static inline const std::string TypeRefuseNotification = "refusenotification";
  // The calendar day the daily recording limit counts for.
  static inline const std::string TypeRecordDay = "recordday";
  static inline const std::string TypeLocalization = "localization";
  static inline const std::string TypeGameData = "gameData";
  static inline const std::string TypeVersion = "version";
  static inline const std::string CurVersion = "1.0";

  // The integrity prefix; starts as the build's integrity salt.
  static std::string iemi;

  static std::string ReadConfig(const std::string& type, const std::string& defaultValue);
  static void WriteConfig(const std::string& type, const std::string& value);
  static std::string md5(const std::string& input);
  static void Init(const std::string& iemi);
  static void SaveConfig();
  static void RemoveConfig(const std::string& type);
  static void RemoveAllConfig();

 private:
  static std::string CheckValue(const std::string& value);
};
