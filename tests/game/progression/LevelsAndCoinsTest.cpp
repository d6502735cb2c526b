/*
 * These tests cover the arithmetic of experience, levels, upgrade prices and coins, and the
 * counters that show them. Credits go through the manager, which updates the shared profile. The
 * interface then catches up over later frames, so the profile and the shown figures differ for a
 * while on purpose. The tests drive that catch-up by hand, calling MenuUi and stepping a frame in
 * turn. ReSetPlayerDataUi comes before a credit where a test needs the display to start level with
 * the profile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/platform/PlayerPrefs.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "tests/support/TestWorld.h"

namespace {

// A manager with its hub and an interface set, in an empty scene.
struct Progression : ::testing::Test {
  TestWorld t{&RegisterGameComponents};
  PublicController* hub = nullptr;
  GameManager_0* manager = nullptr;
  UiController* ui = nullptr;
  Data& data = PlayerData_0::Instance().data;

  Progression() {
    data = Data{};  // the profile outlives each case; start every one afresh
    hub = t.CreateObject("PublicController")->AddComponent<PublicController>();
    engine::SceneObject* vice = t.CreateObject("Vice");
    auto* viceManager = vice->AddComponent<Vice_GameManager>();
    ui = vice->AddComponent<UiController>();
    viceManager->uiController = ui;
    manager = t.CreateObject("GameManager")->AddComponent<GameManager_0>();
    manager->publicController = hub;
    manager->vice_GameManager = viceManager;
    t.StepFrames(1);  // the manager's start-up runs before the case
  }

  // The coin template, kept active under an inactive root as the scene does.
  void AddCoinTemplate() {
    engine::SceneObject* templates = t.CreateObject("Templates");
    templates->SetActive(false);
    manager->Items.ItemPacks.push_back({"Coin_Image", t.CreateObject("Coin_Image", templates)});
  }
};

TEST_F(Progression, ExperienceThresholdGrowsWithTheLevel) {
  // The threshold is 60 times the level plus 200: level 1 gives 260 and level 10 gives 800.
  const std::pair<int32_t, int32_t> cases[] = {{1, 260}, {2, 320}, {10, 800}};
  for (auto [level, needed] : cases) {
    data.Level = level;
    EXPECT_EQ(PlayerData_0::Instance().UpperExperience(), needed) << level;
  }
}

TEST_F(Progression, AtMostOneLevelPerCredit) {
  struct Case {
    int32_t level, experience, credit;
    bool gained;
    int32_t levelAfter, experienceAfter;
  };
  // A level takes its threshold out of the total and the rest stays. From level 1, 1000 leaves
  // 740, which would pay for level 2 as well (320), yet only one level is gained. At level 2, 300
  // + 100 - 320 leaves 80.
  const Case cases[] = {
      {1, 0, 260, true, 2, 0},  {1, 0, 1000, true, 2, 740},  {1, 0, 259, false, 1, 259},
      {1, 200, 60, true, 2, 0}, {3, 10, 100, false, 3, 110}, {2, 300, 100, true, 3, 80},
  };
  for (const Case& c : cases) {
    data.Level = c.level;
    data.Experience = c.experience;
    EXPECT_EQ(manager->GetExperience(c.credit), c.gained) << c.level << "+" << c.credit;
    EXPECT_EQ(data.Level, c.levelAfter) << c.level << "+" << c.credit;
    EXPECT_EQ(data.Experience, c.experienceAfter) << c.level << "+" << c.credit;
  }
}

TEST_F(Progression, SurplusExperienceRaisesTheNextLevelOnTheNextCredit) {
  data.Level = 1;
  data.Experience = 0;
  EXPECT_TRUE(manager->GetExperience(1000));
  // A credit of zero still tests the stored surplus: 740 - 320 leaves 420 at level 3. That is
  // again over the next threshold of 380 and waits for another credit.
  EXPECT_TRUE(manager->GetExperience(0));
  EXPECT_EQ(data.Level, 3);
  EXPECT_EQ(data.Experience, 420);
}

TEST_F(Progression, AttributePricesGrowWithTheSquareOfTheLevel) {
  PlayerData_0& profile = PlayerData_0::Instance();
  // The price is 10 times the square of the level, plus 80 times the level, plus 210. Level 3
  // gives 90 + 240 + 210 = 540.
  const std::pair<int32_t, int32_t> cases[] = {{1, 300}, {2, 410}, {3, 540}, {10, 2010}, {0, 210}};
  for (auto [level, price] : cases) {
    data.SpeedLevel = data.StrongLevel = data.HealthLevel = level;
    for (AttributeType attribute :
         {AttributeType::SpeedLevel, AttributeType::StrongLevel, AttributeType::HealthLevel})
      EXPECT_EQ(profile.GetAttributeUpConsume(attribute), price) << level;
  }
  // A value outside the enumeration is priced as if its level were 0, which leaves the constant
  // 210.
  EXPECT_EQ(profile.GetAttributeUpConsume(static_cast<AttributeType>(7)), 210);
}

// A stored profile may hold any int32; the figures computed from it stop at
// the largest int32 instead of wrapping to negative values.
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

TEST_F(Progression, ThresholdsAndPricesStopAtTheLargestValue) {
  PlayerData_0& profile = PlayerData_0::Instance();
  // 35791390 * 60 + 200 is 2147483600, the last threshold that fits. One level more would be
  // 2147483660, past the largest int32.
  const std::pair<int32_t, int32_t> thresholds[] = {
      {35791390, 2147483600}, {35791391, kMost}, {kMost, kMost}};
  for (auto [level, needed] : thresholds) {
    data.Level = level;
    EXPECT_EQ(profile.UpperExperience(), needed) << level;
  }
  // Level 14650 has the last price that fits, as 14651 would come to 2147690300. From 46341 on,
  // even the square of the level exceeds an int32, so the limit has to hold for the intermediate
  // steps too.
  const std::pair<int32_t, int32_t> prices[] = {{1461, 21462300},    {1462, 21491610},
                                                {14650, 2147397210}, {14651, kMost},
                                                {46341, kMost},      {kMost, kMost}};
  for (auto [level, price] : prices) {
    data.StrongLevel = level;
    EXPECT_EQ(profile.GetAttributeUpConsume(AttributeType::StrongLevel), price) << level;
  }
}

TEST_F(Progression, CreditsStopAtTheLargestValue) {
  struct Case {
    int32_t money, credit, moneyAfter;
  };
  // The cap works on the sum: 10 below the limit, a credit of 20 stops at the limit and a credit
  // of 10 reaches it exactly. A negative credit is still taken off in full.
  const Case cases[] = {
      {kMost, 88, kMost}, {kMost - 10, 20, kMost}, {kMost - 10, 10, kMost}, {kMost, -5, kMost - 5}};
  for (const Case& c : cases) {
    data.Money = c.money;
    manager->GetMoneyAndShow(c.credit, {0, 0, 0}, {1, 1, 0}, "单局结束");
    EXPECT_EQ(data.Money, c.moneyAfter) << c.money << "+" << c.credit;
  }

  // The sum is capped before the level is paid for. Level 5 costs 500, so kMost - 500 remains and
  // the part of the credit above the cap is lost.
  data.Level = 5;
  data.Experience = kMost - 1;
  EXPECT_TRUE(manager->GetExperience(1000));
  EXPECT_EQ(data.Level, 6);
  EXPECT_EQ(data.Experience, kMost - 500) << "the threshold of level 5 is taken from the cap";

  // The threshold is itself capped at kMost here, so paying it uses up all the experience.
  data.Level = kMost;
  data.Experience = kMost;
  EXPECT_TRUE(manager->GetExperience(kMost));
  EXPECT_EQ(data.Level, kMost) << "the level stays at its largest value";
  EXPECT_EQ(data.Experience, 0);
}

// The upgrade still counts as bought: its price is capped at kMost, the whole balance is taken and
// the call returns true, though the level cannot rise.
TEST_F(Progression, AttributeAtTheLargestLevelStaysThere) {
  PlayerData_0& profile = PlayerData_0::Instance();
  data.SpeedLevel = kMost;
  data.Money = kMost;
  EXPECT_TRUE(profile.JudgeAttributeUp(AttributeType::SpeedLevel));
  EXPECT_EQ(data.SpeedLevel, kMost);
  EXPECT_EQ(data.Money, 0);
}

TEST_F(Progression, UpgradeOnlyWhenAffordable) {
  PlayerData_0& profile = PlayerData_0::Instance();
  // No balance in this test is negative, so -1 means that the listener has not been called.
  int32_t notified = -1;
  int subscription = profile.changeMoney.Add([&](int32_t money) { notified = money; });
  data.StrongLevel = 1;
  data.Money = 299;
  EXPECT_FALSE(profile.JudgeAttributeUp(AttributeType::StrongLevel));
  EXPECT_EQ(data.StrongLevel, 1);
  EXPECT_EQ(data.Money, 299);
  EXPECT_EQ(notified, -1);

  data.Money = 300;
  EXPECT_TRUE(profile.JudgeAttributeUp(AttributeType::StrongLevel));
  EXPECT_EQ(data.StrongLevel, 2);
  EXPECT_EQ(data.Money, 0);
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(profile.GetAttributeUpConsume(AttributeType::StrongLevel), 410);
  // The profile outlives this test and the listener refers to a local variable, so it has to be
  // removed before that variable goes out of scope.
  profile.changeMoney.Remove(subscription);
}

TEST_F(Progression, UnknownAttributeChangesNothing) {
  // A copy of the whole profile is compared, so a change to any field that Data's comparison
  // covers is noticed, not just a change to the three attributes.
  Data before = data;
  PlayerData_0::Instance().UpAttribute(static_cast<AttributeType>(3));
  EXPECT_EQ(data, before);
}

// Level 2 costs 410, so 1000 coins become 590. The new level is looked for in the stored text as
// well, which shows that the button saves. With no coins the level stays at 3.
TEST_F(Progression, UpgradeButtonSavesAndRefusesWithoutCoins) {
  data.HealthLevel = 2;
  data.Money = 1000;
  manager->UpAttributeLevel(static_cast<int32_t>(AttributeType::HealthLevel));
  EXPECT_EQ(data.HealthLevel, 3);
  EXPECT_EQ(data.Money, 590);
  EXPECT_NE(engine::PlayerPrefs::GetString(PlayerData_0::GameFileKey, "").find("\"HealthLevel\":3"),
            std::string::npos);
  EXPECT_TRUE(ui->isMoneyTextRun);

  data.Money = 0;
  manager->UpAttributeLevel(static_cast<int32_t>(AttributeType::HealthLevel));
  EXPECT_EQ(data.HealthLevel, 3);
}

TEST_F(Progression, CountingDropsAtOnceAndClimbsOverItsTime) {
  int32_t shown = 50;
  // The shown number is passed by reference and updated in place. A target below it is taken at
  // once and leaves no entry in NumberCase, so no running count is left behind for the next climb.
  EXPECT_EQ(ui->NumberLerpToTarget(shown, 0, 20, "Count", 0.5f, false, true), 20);
  EXPECT_EQ(shown, 20);
  EXPECT_FALSE(ui->NumberCase.contains("Count"));

  shown = 0;
  std::vector<int32_t> steps;
  // The frame limit keeps a counter that does not arrive from hanging the test. It then fails at
  // the check for 100.
  for (int frame = 0; frame < 60 && shown != 100; ++frame) {
    steps.push_back(ui->NumberLerpToTarget(shown, 0, 100, "Count", 0.5f, false, true));
    t.StepFrames(1);
  }
  EXPECT_EQ(shown, 100);
  EXPECT_GT(steps.size(), 20u);  // half a second of frames, not one jump
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
  EXPECT_FALSE(ui->NumberCase.contains("Count"));
}

TEST_F(Progression, MenuCounterFillsTheOldLevelThenRestarts) {
  data.Level = 1;
  data.Experience = 0;
  // This brings the display to level 1 before the credit. The profile moves to level 2 at once,
  // while the shown level stays at 1 until its bar has filled.
  ui->ReSetPlayerDataUi();
  manager->GetExperience(300);  // level 2 with 40 left over
  int32_t& shownLevel = ui->UiPacks.GetNumber("Level").intNumber;
  EXPECT_EQ(shownLevel, 1);
  int frames = 0;
  while (shownLevel == 1 && frames++ < 120) {
    ui->MenuUi();
    t.StepFrames(1);
  }
  EXPECT_EQ(shownLevel, 2);
  EXPECT_EQ(ui->UiPacks.GetNumber("UpperExperience").intNumber, 320);
  for (int i = 0; i < 3; ++i) ui->MenuUi();
  EXPECT_EQ(ui->UiPacks.GetNumber("Experience").intNumber, 40);
}

// Coin images fly only for the amount the counter has not shown yet, at
// most ten, and the profile holds the coins before any of them moves.
TEST_F(Progression, CreditedCoinsAreInTheProfileBeforeTheyFly) {
  AddCoinTemplate();
  manager->Items.ItemPacks.push_back({"EffectCase", t.CreateObject("EffectCase")});
  struct Case {
    int32_t credit;
    size_t flying;
  };
  const Case cases[] = {{3, 3}, {500, 10}, {0, 0}, {-5, 0}};
  for (const Case& c : cases) {
    data.Money = 100;
    // Setting the display to 100 first makes the credit the only amount not yet shown. Without
    // this, coins left over from the previous row would be counted in.
    ui->ReSetPlayerDataUi();
    hub->Pool.clear();
    manager->GetMoneyAndShow(c.credit, {0, 0, 0}, {5, 5, 0}, "单局结束");
    EXPECT_EQ(data.Money, 100 + c.credit) << c.credit;
    EXPECT_NE(engine::PlayerPrefs::GetString(PlayerData_0::GameFileKey, "")
                  .find("\"Money\":" + std::to_string(100 + c.credit)),
              std::string::npos);
    // The pool was just cleared, so a row that sends out no coins may find no "Coin" entry at all.
    // That counts as zero.
    const auto* pool = hub->GetPool("Coin");
    EXPECT_EQ(pool ? pool->size() : 0u, c.flying) << c.credit;
  }
}

TEST_F(Progression, FlyingCoinsLandAndTheCounterCatchesUp) {
  AddCoinTemplate();
  data.Money = 0;
  ui->ReSetPlayerDataUi();
  manager->GetMoneyAndShow(2, {0, 0, 0}, {4, 0, 0}, "单局结束");
  const std::vector<engine::SceneObject*>* coins = hub->GetPool("Coin");
  ASSERT_TRUE(coins);
  ASSERT_EQ(coins->size(), 2u);
  // The counter does not start with the credit: it waits while the coins are in the air and is
  // driven only after they have landed.
  EXPECT_FALSE(ui->isMoneyTextRun);
  auto landed = [&] {
    return std::none_of(coins->begin(), coins->end(),
                        [](auto* coin) { return coin->activeSelf(); });
  };
  // A coin has landed once its own active flag is off. It stays in the pool, so the test looks at
  // the flags and not at the pool's size.
  ASSERT_TRUE(t.Until(landed, 180));
  int32_t& shown = ui->UiPacks.GetNumber("Money_Text").intNumber;
  for (int frame = 0; frame < 60 && shown != 2; ++frame) {
    ui->MenuUi();
    t.StepFrames(1);
  }
  EXPECT_EQ(shown, 2);
  // The flag drops again once the shown number has reached the profile's balance.
  EXPECT_FALSE(ui->isMoneyTextRun);
}

}  // namespace
