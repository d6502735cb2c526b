/*
 * Checks that the interface language decides which list of user names the text manager returns. A
 * fresh world is built per language, the returned JSON text is turned into plain strings, and
 * their number, distinctness and alphabet are compared.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "game/GameComponents.h"
#include "game/presentation/TextManager.h"
#include "tests/support/TestWorld.h"

namespace {

// Parsing runs with exceptions off, so malformed text yields a discarded value that is no array.
// The result is then empty, and the caller's size check fails instead of the test aborting.
std::vector<std::string> Names(const std::string& text) {
  nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  std::vector<std::string> names;
  if (list.is_array())
    for (const auto& name : list)
      if (name.is_string()) names.push_back(name.get<std::string>());
  return names;
}

TEST(NameListTest, InterfaceLanguagePicksTheList) {
  struct Case {
    int language;
    bool chinese;
  };
  const Case cases[] = {{engine::language::kChineseSimplified, true},
                        {engine::language::kEnglish, false},
                        {engine::language::kJapanese, false}};
  for (const Case& c : cases) {
    engine::RuntimeOptions options = TestWorld::DefaultOptions();
    options.language = c.language;
    TestWorld test(options, RegisterGameComponents);
    auto* texts = test.CreateObject("TextManager")->AddComponent<TextManager>();
    std::vector<std::string> names = Names(texts->GetUserName());
    ASSERT_GE(names.size(), 100u) << c.language;
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "names are distinct";
    for (const std::string& name : names) {
      bool ascii = std::all_of(name.begin(), name.end(),
                               [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
      // In the Chinese list each name needs at least one byte outside ASCII; the other languages
      // must have none.
      EXPECT_EQ(ascii, !c.chinese) << name;
    }
  }
}

}  // namespace
