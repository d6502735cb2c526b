/*
 * Runs the skin shop in the loaded Main scene and checks which skins are owned, on sale or locked,
 * and what buying, trying on and video rewards change. A test writes the profile fields it needs,
 * has UpdateJudgeSkinContent(true) derive the entries and buttons from them, then acts through a
 * button or the manager and reads back entries, labels and coins. The profile is a singleton that
 * outlives a single test, so the fixture resets it before the scene exists and again afterwards.
 * Video rewards come in two steps: the press or call prepares one, and getAdsGainCall() grants it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Json.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/TextManager.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/PlayerController.h"
#include "tests/support/TestWorld.h"

namespace {

using Type = SkinButtonData::Type;

// The game scene after start-up, its shop rebuilt for the profile the test sets.
struct SkinShop : ::testing::Test {
  // A fresh profile before anything holds on to it.
  bool freshProfile = (PlayerData_0::ResetInstance(), true);
  // Members are initialised in declaration order, so the reset above has run before this world is
  // built and before data binds to the instance. Keep freshProfile first.
  TestWorld t{&RegisterGameComponents};
  GameManager_0* manager = nullptr;
  Data& data = PlayerData_0::Instance().data;

  // A fatal failure in here keeps the test body from running, so tests may use manager without
  // checking it. The single frame lets start-up code run before the shop is read.
  void SetUp() override {
    ASSERT_TRUE(t.LoadScene("Main"));
    manager = t.FindComponent<GameManager_0>("GameManager");
    ASSERT_NE(manager, nullptr);
    t.StepFrames(1);
  }
  void TearDown() override { PlayerData_0::ResetInstance(); }

  std::vector<SkinButtonData>& skins() { return manager->skinButtonsData.ButtonDatas; }
  // Entry and button are tied by the entry's name within the SkinButtons group, not by position.
  engine::SceneObject* ButtonOf(size_t i) {
    return manager->vice_GameManager->objectsPacksGroup.GetObjectByName("SkinButtons",
                                                                        skins()[i].Name);
  }
  // Several tests expect an empty label, so a missing child needs a text of its own to be told
  // apart from one.
  std::string TextOf(size_t i, const char* child) {
    auto* text = PublicController::GetChild<engine::Text>(child, ButtonOf(i));
    return text ? text->text : "<missing>";
  }
  // No real colour has negative channels, so a missing image fails the comparison with Clear or
  // White.
  engine::Color ColorOf(size_t i, const char* child) {
    auto* image = PublicController::GetChild<engine::Image>(child, ButtonOf(i));
    return image ? image->color : engine::Color{-1, -1, -1, -1};
  }
  // ASSERT_NE leaves only this helper; the calling test is marked failed but carries on with its
  // next line.
  void Press(size_t i) {
    ASSERT_NE(ButtonOf(i), nullptr);
    ButtonOf(i)->GetComponent<engine::Button>()->onClick.Invoke();
  }
  std::string Menu(const char* key) { return TextManager::Instance->GetText("MenuPanel", key); }
  // The profile as last written to the store.
  engine::Json::Value Saved() {
    engine::Json::Value saved;
    std::string error;
    engine::Json::Parse(engine::PlayerPrefs::GetString(PlayerData_0::GameFileKey, ""), saved,
                        error);
    return saved;
  }
  // As the shop skins come first in the catalogue, this count is also the index just past the last
  // of them. The trial test relies on that for its upper bound.
  int32_t ShopCount() {
    return static_cast<int32_t>(std::count_if(skins().begin(), skins().end(),
                                              [](auto& s) { return s.type == Type::Common; }));
  }
};

TEST_F(SkinShop, TheCatalogueSellsItsShopSkinsFirstAndLeadsEachToAnExistingNext) {
  ASSERT_GE(ShopCount(), 4);
  // If the first ShopCount() entries are all Common, no Common entry can stand further back, which
  // proves the block has no gaps. The last one is not required to have a successor.
  for (int32_t i = 0; i < ShopCount(); ++i) {
    EXPECT_EQ(skins()[i].type, Type::Common) << i;
    if (i + 1 < ShopCount()) {
      EXPECT_NE(manager->skinButtonsData.NextEntry(i), nullptr) << i;
    }
  }
  for (const SkinButtonData& skin : skins()) {
    EXPECT_NE(ButtonOf(&skin - skins().data()), nullptr) << skin.Name;
    EXPECT_NE(manager->skinButtonsData.GetButtonDataByID(skin.ID), nullptr) << skin.ID;
    // Comparing addresses also catches duplicates: of two entries sharing a UnitDataIndex, the
    // lookup can return only one, and the other fails here.
    EXPECT_EQ(manager->skinButtonsData.GetButtonDataByIndex(skin.UnitDataIndex), &skin);
    for (int reserved : {40, 41, 42, 50, 58, 71, 74}) EXPECT_NE(skin.UnitDataIndex, reserved);
  }
}

TEST_F(SkinShop, AFreshProfileOwnsTwoSellsTheThirdAndPricesRiseEveryFour) {
  struct Case {
    size_t position;
    bool active, owned;
    int32_t price;
  };
  // Prices follow 1000 + 200 * (position / 4) in whole numbers: 3 / 4 is 0 and gives 1000, 4 and 7
  // give 1200, 8 gives 1400. Active without owned means on sale, which holds for position 2 alone
  // in this table.
  const Case cases[] = {{0, true, true, 1000},   {1, true, true, 1000},   {2, true, false, 1000},
                        {3, false, false, 1000}, {4, false, false, 1200}, {7, false, false, 1200},
                        {8, false, false, 1400}};
  ASSERT_EQ(data.GetSkinCount, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const SkinButtonData& skin = skins()[c.position];
    EXPECT_EQ(skin.isActive, c.active);
    EXPECT_EQ(skin.isUnLock, c.owned);
    EXPECT_EQ(skin.Money, c.price);
    EXPECT_TRUE(ButtonOf(c.position)->activeSelf());
    // Locked buttons show their lock; only the one for sale shows a price.
    EXPECT_EQ(ColorOf(c.position, "Lock_Image"),
              c.active ? engine::Color::Clear() : engine::Color::White());
    EXPECT_EQ(TextOf(c.position, "Money"),
              c.active && !c.owned ? std::to_string(c.price) : std::string());
  }
  EXPECT_EQ(manager->skinButtonsData.NextLockSkin, &skins()[2]);
  EXPECT_EQ(TextOf(0, "Hint"), Menu("Skin_Button_Used")) << "the equipped skin";
  EXPECT_EQ(TextOf(1, "Hint"), Menu("Skin_Button_Select"));
}

TEST_F(SkinShop, BuyingTakesTheCoinsOnlyWhenThePlayerCanPay) {
  struct Case {
    int32_t coins;
    bool bought;
  };
  // One row above the price, one exactly at it and one a single coin short: 1000 - 1000 leaves 0,
  // while 999 stays untouched.
  for (const Case c : {Case{1500, true}, Case{1000, true}, Case{999, false}}) {
    SCOPED_TRACE(c.coins);
    data.Money = c.coins;
    data.GetSkinCount = 2;
    data.UsedSkinIndex = 0;
    // The entries still carry the previous row's purchase, so they must be derived again from the
    // count of 2 before the press.
    manager->UpdateJudgeSkinContent(true);
    Press(2);
    EXPECT_EQ(data.Money, c.bought ? c.coins - 1000 : c.coins);
    EXPECT_EQ(data.GetSkinCount, c.bought ? 3 : 2);
    EXPECT_EQ(skins()[2].isUnLock, c.bought);
    EXPECT_EQ(skins()[3].isActive, c.bought) << "the next skin goes on sale";
    EXPECT_EQ(manager->skinButtonsData.NextLockSkin, &skins()[c.bought ? 3 : 2]);
    EXPECT_EQ(data.UsedSkinIndex, c.bought ? 2 : 0) << "a bought skin is put on";
    if (c.bought) {
      EXPECT_EQ(Saved()["GetSkinCount"].get<int32_t>(), 3);
      EXPECT_EQ(Saved()["Money"].get<int32_t>(), c.coins - 1000);
    }
    // A rebuild keeps what was bought.
    manager->UpdateJudgeSkinContent(true);
    EXPECT_EQ(skins()[3].isActive, c.bought);
    // Position 3 belongs to the first four, so it still costs 1000; while locked it shows no
    // price.
    EXPECT_EQ(TextOf(3, "Money"), c.bought ? "1000" : "");
  }
}

TEST_F(SkinShop, AVideoUnlocksTheSkinForSaleForFreeWhenThePlayerCannotPay) {
  data.Money = 10;
  // This marker arms the offer. The state change below turns it into a visible AdPack because 10
  // coins do not cover the price, and pressing the button uses the marker up.
  manager->publicController->SetSteper("AdUnlockSkin", 1);
  manager->UpdateJudgeSkinContent(true);
  manager->NextSkinButtonStateChangeByMoney(data.Money);
  EXPECT_TRUE(PublicController::GetChild("AdPack", ButtonOf(2))->activeSelf());
  EXPECT_EQ(TextOf(2, "Text"), Menu("Ads_Video"));
  Press(2);
  EXPECT_FALSE(manager->publicController->FindSteper("AdUnlockSkin"));
  EXPECT_FALSE(skins()[2].isUnLock) << "nothing until the video grants it";
  manager->getAdsGainCall();
  EXPECT_TRUE(skins()[2].isUnLock);
  EXPECT_EQ(data.Money, 10);
  EXPECT_EQ(data.GetSkinCount, 3);
}

TEST_F(SkinShop, APlayerWhoCanPayIsOfferedNoVideo) {
  data.Money = 5000;
  manager->publicController->SetSteper("AdUnlockSkin", 1);
  manager->UpdateJudgeSkinContent(true);
  manager->NextSkinButtonStateChangeByMoney(data.Money);
  // Being able to pay withdraws the offer without any press, so the marker is already gone.
  EXPECT_FALSE(manager->publicController->FindSteper("AdUnlockSkin"));
  EXPECT_FALSE(PublicController::GetChild("AdPack", ButtonOf(2))->activeSelf());
}

TEST_F(SkinShop, SignInAndRewardSkinsShowAsManyAsTheProfileEarned) {
  struct Case {
    int32_t signIns, rewards;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{3, 2}, Case{100, 100}}) {
    SCOPED_TRACE(testing::Message() << c.signIns << " " << c.rewards);
    data.GetSpecualSkinCount = c.signIns;
    data.GetRewardSkinCount = c.rewards;
    manager->UpdateJudgeSkinContent(true);
    int32_t signIn = 0, reward = 0;
    for (size_t i = 0; i < skins().size(); ++i) {
      if (skins()[i].type == Type::Signin) {
        // The running number is compared with the count earned: with 3 sign-ins, numbers 1 to 3
        // are shown and number 4 is hidden.
        EXPECT_EQ(ButtonOf(i)->activeSelf(), ++signIn <= c.signIns) << i;
      }
      if (skins()[i].type == Type::Reward) {
        EXPECT_EQ(ButtonOf(i)->activeSelf(), ++reward <= c.rewards) << i;
      }
    }
    // Without an entry of each type the loop above would check nothing and still pass.
    EXPECT_GT(signIn, 0);
    EXPECT_GT(reward, 0);
  }
}

TEST_F(SkinShop, SelectingDressesThePlayerAndATrialIsNotKept) {
  struct Case {
    size_t position;
    bool trial;
  };
  for (const Case c : {Case{1, false}, Case{0, false}, Case{5, true}}) {
    SCOPED_TRACE(c.position);
    // Starting at 0 makes the result readable: position 1 must move the index to 1, while the
    // trial of position 5 must leave it at 0.
    data.UsedSkinIndex = 0;
    skins()[c.position].isTryOn = c.trial;
    manager->SelectSkinButton(skins()[c.position]);
    const UnitDataPack& look = manager->UnitDataPacks[skins()[c.position].UnitDataIndex];
    EXPECT_EQ(manager->playerController->unitDataPack.SkinName, look.Name);
    EXPECT_EQ(manager->playerController->unitDataPack.FacePices, look.FacePices);
    EXPECT_EQ(data.UsedSkinIndex, c.trial ? 0 : static_cast<int32_t>(c.position));
    EXPECT_EQ(manager->skinButtonsData.LastSelectButton, &skins()[c.position]);
    EXPECT_EQ(TextOf(c.position, "Hint"), Menu("Skin_Button_Used"));
  }
}

TEST_F(SkinShop, TheTrialVideoPutsTheOfferedSkinOnUntilTheNextMenu) {
  data.UsedSkinIndex = 1;
  // The value is the position of the offered skin in the catalogue, read when the offer is taken.
  manager->publicController->SetSteper("TryOnSkinNumber", 6);
  manager->TryOnSkinButton();
  EXPECT_FALSE(skins()[6].isTryOn) << "nothing before the video's reward";
  manager->getAdsGainCall();
  EXPECT_TRUE(skins()[6].isTryOn);
  EXPECT_TRUE(skins()[6].isActive && skins()[6].isUnLock);
  EXPECT_EQ(manager->playerController->unitDataPack.SkinName,
            manager->UnitDataPacks[skins()[6].UnitDataIndex].Name);
  EXPECT_EQ(data.UsedSkinIndex, 1);
  // The rebuild goes by the owned count, which the trial never raised, so position 6 falls back to
  // locked.
  manager->UpdateJudgeSkinContent(true);
  EXPECT_FALSE(skins()[6].isTryOn);
  EXPECT_FALSE(skins()[6].isUnLock);
}

TEST_F(SkinShop, TheTrialIsOfferedOnlyWithMoreThanOneSkinLeftToTry) {
  struct Case {
    int32_t unownedPastTheNext;
    bool offered;
  };
  for (const Case c : {Case{1, false}, Case{0, false}, Case{2, true}, Case{10, true}}) {
    SCOPED_TRACE(c.unownedPastTheNext);
    manager->CloseDialogBoxPanel();
    manager->PopUpWindowsDatas.clear();
    // With G skins owned, G is on sale and G + 1 up to ShopCount() - 1 lie past it. For 12 shop
    // skins and 2 left over, G is 9, so the pick must be 10 or 11. The row with 10 needs at least
    // 11 shop skins to keep G from going negative.
    data.GetSkinCount = ShopCount() - 1 - c.unownedPastTheNext;
    manager->UpdateJudgeSkinContent(true);
    // A number left by an earlier row could pass for this row's pick.
    manager->publicController->RemoveSteper("TryOnSkinNumber");
    manager->TryOnSkinCase();
    engine::SceneObject* dialog = t.FindObject("TrySkinOnCase");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->activeInHierarchy(), c.offered);
    if (!c.offered) continue;
    const int32_t pick = manager->publicController->GetSteper("TryOnSkinNumber");
    EXPECT_GT(pick, data.GetSkinCount);
    EXPECT_LT(pick, ShopCount());
    auto* face = PublicController::GetChild<engine::Image>("Skin_Pic", dialog);
    EXPECT_EQ(face->sprite, manager->UnitDataPacks[skins()[pick].UnitDataIndex].FacePices[0]);
  }
}

}  // namespace
