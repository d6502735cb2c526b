#pragma once
#include <string>

// Texts of the host integration (the share text), kept as the text group
// "Localization" of the scene's text manager.
class Localization {
 public:
  static std::string getLocalString(const std::string& key, const std::string& defaultText);
};
