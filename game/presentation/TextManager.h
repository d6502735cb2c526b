#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "game/presentation/TextDatasPack.h"

// The scene's text store: every interface text by group and key, in Chinese
// or English as the device's system language says.
class TextManager final : public engine::Component {
  RB_COMPONENT(TextManager)
 public:
  static inline TextManager* Instance = nullptr;

  int Language = 0;
  std::vector<TextDatasPack> textDataPacks;
  bool isSystemLanguage = false;

  ~TextManager() override;
  void Awake() override;
  void Reflect(engine::FieldVisitor& v) override;

  // Chinese, Chinese Simplified and Chinese Traditional; everything else,
  // unknown languages included, reads the English side.
  static bool IsChinese(int language);
  // The rule every language test uses: the text manager's language, or the
  // device's before a text manager exists.
  static bool ChineseInterface();

  // The last matching entry wins; "/r" becomes a line break; "" when none.
  std::string GetText(std::string_view TextDatasPackName, std::string_view TextDataName) const;
  std::string GetText(std::string_view TextDataName) const;
  // The whole random-name list of the interface language ("" when missing).
  std::string GetUserName() const;
  // Its names (the text entries of its JSON array); empty, with a warning,
  // when it is not one.
  std::vector<std::string> UserNames() const;

 private:
  std::string Lookup(const std::string_view* group, std::string_view key) const;
};
