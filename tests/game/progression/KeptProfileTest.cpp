// A stored profile that cannot be read whole: the player hears of it once,
// in the interface's language, and --restore-profile puts a kept copy back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/LaunchRequests.h"
#include "tests/game/GameSceneTest.h"

namespace {

// Cut short in the middle of its fourth field.
const std::string kDamaged = R"({"LastLoginDay":"1/1/2026","Level":12,"Money":3400,"Strong)";

// The notice is the text counted in the log, so it has to match the wording of the interface in
// that language.
struct Language {
  const char* name;
  int language;
  const char* notice;
};

class UnreadableProfileNotice : public GameSceneTest,
                                public ::testing::WithParamInterface<Language> {
 protected:
  UnreadableProfileNotice()
      : GameSceneTest(TestWorld::OptionsFor(engine::RuntimePlatform::PC, GetParam().language)) {}
  void SetUp() override {
    // The damaged text goes in under the live profile's key before the base set-up, so the scene
    // starts with it.
    t.settings().SetString(PlayerData_0::GameFileKey, kDamaged);
    GameSceneTest::SetUp();
  }
  engine::LogCapture log;  // from before the scene loads
};

// Two saves two seconds apart give the notice more than one occasion to appear. The copy in slot 1
// must still equal the damaged text byte for byte afterwards, so saving the live profile does not
// touch it.
TEST_P(UnreadableProfileNotice, ThePlayerIsToldOnceThatACopyWasKept) {
  manager->Save();
  t.StepSeconds(2);
  manager->Save();
  EXPECT_EQ(log.Count(GetParam().notice), 1u) << "one hint for the whole run";
  EXPECT_EQ(t.settings().GetString(PlayerData_0::UnreadableGameFileKey(1)), kDamaged);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, UnreadableProfileNotice,
    ::testing::Values(Language{"English", engine::language::kEnglish,
                               "Saved progress could not be read; a copy was kept"},
                      Language{"Chinese", engine::language::kChineseSimplified,
                               "存档读不出来，已另存一份副本"}),
    [](const auto& info) { return std::string(info.param.name); });

// The slot is the number that UnreadableGameFileKey takes: 1 is filled by the fixture below, 3 is
// left without a copy.
engine::RuntimeOptions Restoring(int slot) {
  engine::RuntimeOptions options = TestWorld::DefaultOptions();
  options.launch.restoreProfile = slot;
  return options;
}

class RestoredProfile : public GameSceneTest {
 protected:
  RestoredProfile() : GameSceneTest(Restoring(1)) {}
  void SetUp() override {
    t.settings().SetString(PlayerData_0::UnreadableGameFileKey(1), kDamaged);
    GameSceneTest::SetUp();
  }
};

TEST_F(RestoredProfile, TheKeptCopyIsPlayedAndTheProfileItReplacedIsKept) {
  auto& requests = *t.world().Service<engine::LaunchRequests>();
  EXPECT_TRUE(requests.IsHonoured("--restore-profile"));
  EXPECT_EQ(requests.refusal(), "");
  const Data& data = PlayerData_0::Instance().data;
  // The text breaks off inside its fourth field, so the complete ones before the break, Level 12
  // and Money 3400, are recovered.
  EXPECT_EQ(data.Level, 12);
  EXPECT_EQ(data.Money, 3400);
  // The live key now holds the restored values. The comma in the searched text keeps a level such
  // as 120 from matching.
  EXPECT_NE(t.settings().GetString(PlayerData_0::GameFileKey).find("\"Level\":12,"),
            std::string::npos);
  // The restored text is itself cut short, so it is kept in its turn, unchanged, under the next
  // number.
  EXPECT_EQ(t.settings().GetString(PlayerData_0::UnreadableGameFileKey(2)), kDamaged);
  EXPECT_NE(t.settings().GetString(PlayerData_0::UnreadableGameFileKey(1)).find("LastLoginDay"),
            std::string::npos)
      << "the profile it replaced";
}

class RestoringAMissingCopy : public GameSceneTest {
 protected:
  // No SetUp here: nothing is stored under slot 3, and that absence is the case under test.
  RestoringAMissingCopy() : GameSceneTest(Restoring(3)) {}
};

TEST_F(RestoringAMissingCopy, RefusesTheRunAndSaysWhy) {
  auto& requests = *t.world().Service<engine::LaunchRequests>();
  // Only a part of the refusal is compared, so more text may stand around it. A mismatch prints
  // the whole of it.
  EXPECT_NE(requests.refusal().find("--restore-profile 3: no kept profile copy 3"),
            std::string::npos)
      << requests.refusal();
}

}  // namespace
