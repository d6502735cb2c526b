// The daily sign-in: the day test, the calendar dialog at the menu entry
// and the grant its collect button gives.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/platform/ISettingsStore.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "tests/game/WholeProfile.h"
#include "tests/support/TestWorld.h"

namespace {

// Checks the daily gift from the date comparison up to the saved profile. IsNewSignInDay is tried
// alone on a table; the other tests load the game scene through Start, which must come first
// because it stores the profile and finds the manager. They then press dialog buttons through
// their click handlers and compare the live PlayerData_0 with the JSON read back from the
// settings. That instance outlives a single scene, so it is reset before each load and after each
// test. Time comes from the world's clock, which moves as the test steps.
TEST(SignInDay, IsNewOnlyWhenTodayIsALaterCalendarDay) {
  struct Row {
    const char* stored;
    engine::DateTime today;
    bool isNew;
  };
  // Dates are compared by the calendar, not as text: 1/1/2027 sorts before 12/31/2026 as a string,
  // yet it is the later day. The time of day plays no part, and a stored text that does not read
  // as a valid month/day/year counts as no sign-in, so the answer is true.
  const Row rows[] = {
      {"", {2027, 1, 1}, true},                       // never signed in
      {"12/31/2026", {2027, 1, 1, 0, 5}, true},       // over the year's end
      {"1/31/2027", {2027, 2, 1}, true},              // over the month's end
      {"2/28/2027", {2027, 3, 1}, true},              // a short month
      {"2/1/2027", {2027, 2, 1, 23, 59}, false},      // the same day, late
      {"2/1/2027", {2027, 2, 1, 0, 0}, false},        // the same day, early
      {"2/2/2027", {2027, 2, 1}, false},              // the clock set back
      {"1/1/2028", {2027, 12, 31}, false},            // set back over a year's end
      {"garbage", {2027, 2, 1}, true},                // no date: no sign-in yet
      {"2/30/2027", {2027, 2, 1}, true},              // not on the calendar
      {"1/31", {2027, 2, 1}, true},                   // no year
      {"1/31/2027 11:00:00 PM", {2027, 2, 1}, true},  // not the stored form
  };
  for (const Row& r : rows)
    EXPECT_EQ(GameManager_0::IsNewSignInDay(r.stored, r.today), r.isNew)
        << r.stored << " -> " << r.today.ToString();
}

// The game scene started on the seeded clock's day with a stored profile.
class DaySignIn : public ::testing::Test {
 protected:
  explicit DaySignIn(engine::RuntimeOptions options = TestWorld::DefaultOptions())
      : t(std::move(options), &RegisterGameComponents) {}

  // The old instance is dropped first and the profile is stored before the scene loads, since
  // loading brings the game up to its start-up menu on that profile. A test may call this more
  // than once, and each call finds the manager anew.
  void Start(const std::string& profile) {
    PlayerData_0::ResetInstance();
    t.settings().SetString(PlayerData_0::GameFileKey, WholeProfile(profile));
    ASSERT_TRUE(t.LoadScene("Main"));
    manager = t.FindComponent<GameManager_0>("GameManager");
    ASSERT_NE(manager, nullptr);
    t.StepFrames(1);
  }
  void TearDown() override { PlayerData_0::ResetInstance(); }

  Data& data() { return PlayerData_0::Instance().data; }
  engine::SceneObject* Dialog(const char* name) {
    return PublicController::GetChild(
        name, manager->vice_GameManager->uiController->UiPacks.GetItem("DialogBoxPanel"));
  }
  engine::SceneObject* Calendar() { return Dialog("DaySignInCase"); }
  // Asks for active in the hierarchy, not just the object's own flag: a calendar left active
  // inside a hidden panel is not shown.
  bool CalendarShown() { return Calendar() && Calendar()->activeInHierarchy(); }
  // Invokes the handler directly, with no test of whether the button can be seen or reached, so
  // whether the dialog is shown has to be checked apart.
  void Press(engine::SceneObject* dialog, const char* control) {
    auto* button = PublicController::GetChild<engine::Button>(control, dialog);
    ASSERT_NE(button, nullptr) << control;
    button->onClick.Invoke();
  }
  engine::SceneObject* Card(int page, int day) {
    return manager->vice_GameManager->objectsPacksGroup.GetObjectByIndex(
        "DaySignInButtons_" + std::to_string(page), day);
  }
  std::string SpriteOf(engine::SceneObject* object, const char* child = nullptr) {
    auto* image = child ? PublicController::GetChild<engine::Image>(child, object)
                        : object->GetComponent<engine::Image>();
    return image && image->sprite ? image->sprite->name : "<none>";
  }
  // Cuts the clock's text at its first space, leaving the date in the form LastLoginDay is stored
  // in, such as 2/1/2027.
  std::string Today() {
    const std::string now = t.world().clock().LocalNow().ToString();
    return now.substr(0, now.find(' '));
  }
  // Parses the settings again on each call, so it shows what was really written and not what the
  // live data holds.
  engine::Json::Value Saved() {
    engine::Json::Value saved;
    std::string error;
    engine::Json::Parse(t.settings().GetString(PlayerData_0::GameFileKey, ""), saved, error);
    return saved;
  }
  int ShownSignInSkins() {
    int shown = 0;
    for (const SkinButtonData& skin : manager->skinButtonsData.ButtonDatas) {
      engine::SceneObject* button =
          manager->vice_GameManager->objectsPacksGroup.GetObjectByName("SkinButtons", skin.Name);
      if (skin.type == SkinButtonData::Type::Signin && button && button->activeSelf()) ++shown;
    }
    return shown;
  }
  // The cards of the skin strip that say "In use".
  std::vector<std::string> SkinsInUse() {
    std::vector<std::string> inUse;
    // Looked up instead of written out, so the comparison holds in whatever language the run uses.
    const std::string used = TextManager::Instance->GetText("MenuPanel", "Skin_Button_Used");
    for (const SkinButtonData& skin : manager->skinButtonsData.ButtonDatas) {
      auto* hint = PublicController::GetChild<engine::Text>(
          "Hint",
          manager->vice_GameManager->objectsPacksGroup.GetObjectByName("SkinButtons", skin.Name));
      if (hint && hint->text == used) inUse.push_back(skin.Name);
    }
    return inUse;
  }

  TestWorld t;
  GameManager_0* manager = nullptr;
};

struct GrantCase {
  const char* name;
  int32_t signIns;  // taken before today
  int32_t coins, skins;
};

class DaySignInGrant : public DaySignIn, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(DaySignInGrant, TheCalendarShowsTodayAndItsCollectButtonGrantsIt) {
  const GrantCase& c = GetParam();
  // Starting from one skin tells adding from overwriting: a row with skins = 2 must end at 3, and
  // a coin row must stay at 1.
  ASSERT_NO_FATAL_FAILURE(
      Start(R"({"version":5,"Money":0,"GetSpecualSkinCount":1,"DaySignCount":)" +
            std::to_string(c.signIns) + "}"));
  ASSERT_TRUE(CalendarShown()) << "offered at the start-up menu";
  // Seven cards make a page: 13 earlier sign-ins give page 1, card 6, the last of the second week.
  // A negative count is taken as 0 first, because -5 / 7 is 0 but -5 % 7 is -5 in C++, which is no
  // card.
  const int page = c.signIns < 0 ? 0 : c.signIns / 7, today = c.signIns < 0 ? 0 : c.signIns % 7;
  for (int p = 0; p < 3; ++p) {
    ASSERT_NE(Card(p, 0), nullptr);
    EXPECT_EQ(Card(p, 0)->parent()->activeSelf(), p == page) << "page " << p;
  }
  // With 2 sign-ins taken, cards 0 and 1 carry the gained strip and a fully clear top, card 2 is
  // the selected one, and cards 3 to 6 keep the default back with the unlock top.
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    engine::SceneObject* card = Card(page, k);
    EXPECT_EQ(SpriteOf(card), k == today ? "DaySignInButtonSelectCase" : "DaySignInButtonDefault");
    EXPECT_EQ(PublicController::GetChild("Gained_Strip_Pic", card)->activeSelf(), k < today);
    if (k < today) {
      EXPECT_EQ(PublicController::GetChild<engine::Image>("TopCase_Pic", card)->color.a, 0.0f);
    } else {
      EXPECT_EQ(SpriteOf(card, "TopCase_Pic"),
                k == today ? "DaySignInButtonSelect" : "DaySignInButtonUnLock");
    }
  }

  Press(Calendar(), "Gain_Button");
  t.StepFrames(1);
  EXPECT_FALSE(CalendarShown());
  EXPECT_EQ(data().Money, c.coins);
  EXPECT_EQ(data().GetSpecualSkinCount, 1 + c.skins);
  EXPECT_EQ(ShownSignInSkins(), 1 + c.skins) << "the skin panel is rebuilt";
  EXPECT_EQ(
      SkinsInUse(),
      std::vector<std::string>{manager->skinButtonsData.ButtonDatas[data().UsedSkinIndex].Name})
      << "the equipped skin's card still says so";
  EXPECT_EQ(data().DaySignCount, (c.signIns < 0 ? 0 : c.signIns) + 1);
  EXPECT_EQ(data().LastLoginDay, Today());
  EXPECT_EQ(Saved()["DaySignCount"].get<int32_t>(), data().DaySignCount);
  EXPECT_EQ(Saved()["LastLoginDay"].get<std::string>(), Today());

  manager->ToMenu();
  EXPECT_FALSE(CalendarShown()) << "one sign-in a day";
}

INSTANTIATE_TEST_SUITE_P(Table, DaySignInGrant,
                         ::testing::Values(GrantCase{"first_day", 0, 200, 0},
                                           GrantCase{"third_day_a_skin", 2, 0, 1},
                                           GrantCase{"seventh_day_two_skins", 6, 0, 2},
                                           GrantCase{"second_week_coins_rise", 7, 3200, 0},
                                           GrantCase{"last_offered_day", 13, 0, 2},
                                           GrantCase{"corrupt_count_is_day_one", -5, 200, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two weeks of seven gifts end at 14, so no calendar opens, yet dyRecordLimit still goes from 3 to
// 0: the daily reset does not hang on a gift being offered.
TEST_F(DaySignIn, AfterTheFourteenthSignInANewDayOffersNothingButStillResetsTheDay) {
  ASSERT_NO_FATAL_FAILURE(Start(R"({"DaySignCount":14,"dyRecordLimit":3,"Money":50})"));
  EXPECT_FALSE(CalendarShown());
  EXPECT_EQ(data().dyRecordLimit, 0);
  EXPECT_EQ(Saved()["dyRecordLimit"].get<int32_t>(), 0) << "saved on a new day";
  EXPECT_EQ(data().LastLoginDay, "");
  manager->GainButton();  // nothing stored to collect
  EXPECT_EQ(data().Money, 50);
  EXPECT_EQ(data().DaySignCount, 14);
}

// Closing is not a sign-in: the count stays 0, so the next menu entry offers the first day's 200
// coins again.
TEST_F(DaySignIn, ACalendarClosedWithoutCollectingComesBackAtTheNextMenuEntry) {
  ASSERT_NO_FATAL_FAILURE(Start("{}"));
  ASSERT_TRUE(CalendarShown());
  Press(Calendar(), "Close_Button");
  EXPECT_FALSE(CalendarShown());
  EXPECT_EQ(data().LastLoginDay, "");
  EXPECT_EQ(data().DaySignCount, 0);
  manager->ToMenu();
  ASSERT_TRUE(CalendarShown());
  Press(Calendar(), "Gain_Button");
  EXPECT_EQ(data().Money, 200);
  manager->GainButton();  // a second press finds nothing left to grant
  EXPECT_EQ(data().Money, 200);
  EXPECT_EQ(data().DaySignCount, 1);
}

// Every menu entry of a day after the first: the day's recordings stay
// counted whether its gift was claimed, let go, or none is offered any more.
TEST_F(DaySignIn, TheRecordingLimitCountsACalendarDayWhateverBecameOfItsGift) {
  struct Case {
    const char* profile;
    const char* closeWith;  // the calendar's control, when it is offered
  };
  const Case cases[] = {{R"({"DaySignCount":14,"dyRecordLimit":3})", nullptr},
                        {R"({"dyRecordLimit":3})", "Close_Button"},
                        {R"({"dyRecordLimit":3})", "Gain_Button"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile + std::string(" ") + (c.closeWith ? c.closeWith : ""));
    // Clears everything the case before stored, so each Start meets a new day and the limit of 3
    // falls to 0 again.
    t.settings().DeleteAll();
    ASSERT_NO_FATAL_FAILURE(Start(c.profile));
    EXPECT_EQ(data().dyRecordLimit, 0) << "a new day";
    if (c.closeWith) Press(Calendar(), c.closeWith);
    for (int32_t recorded = 1; recorded <= 5; ++recorded) {
      // Stands for recordings made during the day; a menu entry that took the day for a new one
      // would put the count back to 0.
      data().dyRecordLimit = recorded;
      manager->ToMenu();
      EXPECT_EQ(data().dyRecordLimit, recorded) << "the same day";
      if (CalendarShown()) Press(Calendar(), "Close_Button");
    }
  }
}

// The whole scene started just before midnight on the last day of January.
class SignInAtMidnight : public DaySignIn {
 protected:
  static engine::RuntimeOptions LateEvening() {
    engine::RuntimeOptions options = TestWorld::DefaultOptions();
    options.startDate = engine::DateTime{2027, 1, 31};
    // 23 * 60 + 59 is 1439, the last minute of the day.
    options.startMinute = 23 * 60 + 59;
    return options;
  }
  SignInAtMidnight() : DaySignIn(LateEvening()) {}
};

TEST_F(SignInAtMidnight, AGiftCollectedAfterMidnightIsTheOfferedDaysAndTheNextDayHasItsOwn) {
  ASSERT_NO_FATAL_FAILURE(Start("{}"));
  ASSERT_TRUE(CalendarShown());
  // 90 s from 23:59 ends at 0:00:30 on the first of February, with the calendar still open.
  t.StepSeconds(90);
  ASSERT_EQ(Today(), "2/1/2027");
  Press(Calendar(), "Gain_Button");
  // The sign-in is dated by the day the gift was offered. Dated 2/1/2027 instead, it would make
  // the first of February look already taken, and that day's gift would be lost.
  EXPECT_EQ(data().LastLoginDay, "1/31/2027");
  EXPECT_EQ(data().DaySignCount, 1);
  manager->ToMenu();
  ASSERT_TRUE(CalendarShown()) << "the first of February offers its own gift";
  Press(Calendar(), "Gain_Button");
  EXPECT_EQ(data().LastLoginDay, "2/1/2027");
  EXPECT_EQ(data().DaySignCount, 2);
}

TEST_F(DaySignIn, AMapUnlockQueuedBehindTheCalendarKeepsItsOwnCollect) {
  ASSERT_NO_FATAL_FAILURE(Start("{}"));
  ASSERT_TRUE(CalendarShown());
  const std::string firstMap = manager->Map.Name;
  ASSERT_TRUE(manager->GetExperience(PlayerData_0::Instance().UpperExperience()));
  manager->ToMenu();  // the level-up opened a map; its dialog waits behind
  ASSERT_EQ(manager->PopUpWindowsDatas.size(), 2u);
  // Both dialogs name their collect control Gain_Button, so each press must act on its own
  // dialog's entry alone.
  Press(Calendar(), "Gain_Button");
  EXPECT_EQ(data().Money, 200);
  EXPECT_EQ(manager->Map.Name, firstMap) << "the calendar grants only its gift";
  engine::SceneObject* unlock = Dialog("UnlockMapCase");
  ASSERT_TRUE(unlock->activeInHierarchy());
  Press(unlock, "Gain_Button");
  EXPECT_EQ(manager->Map.Name, manager->CandidateMaps[1].Name);
  EXPECT_EQ(data().Money, 200) << "and the unlock grants no second gift";
}

}  // namespace
