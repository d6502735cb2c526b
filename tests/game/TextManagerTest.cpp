/*
 * Checks how TextManager turns a group and a key into text for the device language, and how
 * TextController labels and Localization draw on it. The manager takes its language from the
 * device when it is created, so the language is set first. Labels and Localization find the
 * manager without being given it, so their tests call Create before anything else.
 */
#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/presentation/Localization.h"
#include "game/presentation/TextController.h"
#include "game/presentation/TextManager.h"

namespace {

struct TextFixture : ::testing::Test {
  engine::World world;
  TextManager* texts = nullptr;

  TextManager* Create(int language) {
    // Has to come before AddComponent, which is when the manager reads the language.
    world.device().systemLanguage = language;
    engine::SceneObject* object = world.scene().CreateObject("TextManager");
    // While the object is inactive the manager is not enabled, so its texts are complete before
    // SetActive(true) below.
    object->SetActive(false);
    texts = object->AddComponent<TextManager>();
    // An entry holds key, Chinese text and English text. The repeats are deliberate: "Weapon"
    // occurs twice within one group, and "Length" again in a second group that is also called
    // "MenuPanel".
    texts->textDataPacks = {
        {"MenuPanel",
         {{"Weapon", "武器", "Weapon"}, {"Length", "长度", "Length"}, {"Weapon", "刀", "Blade"}}},
        {"DialogBoxPanel", {{"Level_Up_to_grade", "升到/r{0}级", "Up to/rlevel {0}"}}},
        {"MenuPanel", {{"Length", "距离", "Reach"}}},
        {"Localization", {{"txtShareContent", "来玩", "Come and play"}}},
    };
    object->SetActive(true);
    return texts;
  }
};

TEST_F(TextFixture, LanguageDecidesTheSide) {
  struct Case {
    int language;
    const char* expected;
  };
  const Case cases[] = {
      {engine::language::kChinese, "刀"},
      {engine::language::kChineseSimplified, "刀"},
      {engine::language::kChineseTraditional, "刀"},
      {engine::language::kJapanese, "Blade"},
      {engine::language::kEnglish, "Blade"},
      {engine::language::kUnknown, "Blade"},
      {999, "Blade"},
  };
  for (const Case& c : cases) {
    // A manager keeps the language it started with, so each case gets its own world and manager.
    engine::World fresh;
    fresh.device().systemLanguage = c.language;
    auto* manager = fresh.scene().CreateObject("Texts")->AddComponent<TextManager>();
    manager->textDataPacks = {{"MenuPanel", {{"Weapon", "刀", "Blade"}}}};
    EXPECT_EQ(manager->Language, c.language);
    EXPECT_TRUE(manager->isSystemLanguage);
    EXPECT_EQ(manager->GetText("MenuPanel", "Weapon"), c.expected) << c.language;
    // The static query must agree with the manager just created; the expected word tells which
    // side that is.
    EXPECT_EQ(TextManager::ChineseInterface(), std::string(c.expected) == "刀");
  }
}

TEST_F(TextFixture, LaterEntriesWinAcrossEntriesAndGroupsOfOneName) {
  Create(engine::language::kEnglish);
  EXPECT_EQ(texts->GetText("MenuPanel", "Weapon"), "Blade");
  EXPECT_EQ(texts->GetText("MenuPanel", "Length"), "Reach");
  // Without a group, the key is searched in all groups, and the later entry still wins.
  EXPECT_EQ(texts->GetText("Length"), "Reach");
}

TEST_F(TextFixture, SlashRBecomesALineBreak) {
  Create(engine::language::kChinese);
  // The two characters "/r" become "\r\n", while {0} stays in place for the caller to fill in.
  EXPECT_EQ(texts->GetText("DialogBoxPanel", "Level_Up_to_grade"), "升到\r\n{0}级");
  // Creates a second manager; texts now points to it, and its language decides the result.
  Create(engine::language::kEnglish);
  EXPECT_EQ(texts->GetText("Level_Up_to_grade"), "Up to\r\nlevel {0}");
}

TEST_F(TextFixture, MissingGroupOrKeyGivesEmptyText) {
  Create(engine::language::kEnglish);
  EXPECT_EQ(texts->GetText("NoGroup", "Weapon"), "");
  EXPECT_EQ(texts->GetText("MenuPanel", "NoKey"), "");
  EXPECT_EQ(texts->GetText("DialogBoxPanel", "Weapon"), "")
      << "a key of another group is not found";
  EXPECT_EQ(texts->GetUserName(), "") << "no name resource in a bare world";
}

TEST_F(TextFixture, LabelTakesItsTextOrKeepsTheAuthoredOne) {
  Create(engine::language::kEnglish);
  struct Case {
    const char* group;
    const char* key;
    const char* expected;
  };
  // An empty group searches by key alone. For a missing key GetText gives empty text, but the
  // label must keep "authored" and not go blank.
  const Case cases[] = {
      {"MenuPanel", "Weapon", "Blade"},
      {"", "Level_Up_to_grade", "Up to\r\nlevel {0}"},
      {"MenuPanel", "Missing", "authored"},
  };
  for (const Case& c : cases) {
    engine::SceneObject* object = world.scene().CreateObject("Label");
    // The label fetches its text when enabled, so group and key have to be set before the object
    // is switched on.
    object->SetActive(false);
    auto* label = object->AddComponent<engine::Text>();
    label->text = "authored";
    auto* controller = object->AddComponent<TextController>();
    controller->Class = c.group;
    controller->Key = c.key;
    object->SetActive(true);
    EXPECT_EQ(label->text, c.expected) << c.key;
  }
}

TEST_F(TextFixture, LabelRefreshesWhenEnabledAgain) {
  Create(engine::language::kEnglish);
  engine::SceneObject* object = world.scene().CreateObject("Label");
  auto* label = object->AddComponent<engine::Text>();
  auto* controller = object->AddComponent<TextController>();
  controller->Class = "MenuPanel";
  controller->Key = "Length";
  // The controller was added to an active object, before its key was set. Switching off and on
  // makes it fetch again with the key in place.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(label->text, "Reach");
  // Overwrites the label so that "Reach" can return only through a new lookup.
  label->text = "changed";
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(label->text, "Reach");
}

TEST_F(TextFixture, LocalStringsFallBackToTheDefault) {
  Create(engine::language::kEnglish);
  EXPECT_EQ(Localization::getLocalString("txtShareContent", "x"), "Come and play");
  // A key without a text gives the caller's default instead of empty text.
  EXPECT_EQ(Localization::getLocalString("nothing", "fallback"), "fallback");
}

}  // namespace
