/*
 * These tests check how the strength upgrade button looks and whether it can be pressed as the
 * coins, the ad offer and the game state change. The fixture builds the smallest scene the manager
 * needs: a hub, a Vice object with its interface controller, and the button with its named
 * children, which are looked up by name. One test sets the state and asks the manager to redraw.
 * The other changes the coins through the profile and relies on the manager hearing of it. The
 * profile is a shared instance, so each test sets the fields it depends on.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/content/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "tests/support/TestWorld.h"

namespace {

// The strength upgrade button with its children, its sprites and colours.
struct StrengthButton : ::testing::Test {
  TestWorld t{&RegisterGameComponents};
  PublicController* hub = nullptr;
  GameManager_0* manager = nullptr;
  Vice_GameManager* vice = nullptr;
  engine::SceneObject* button = nullptr;
  // SpritePacks keeps raw pointers to these elements. A deque leaves its elements in place when it
  // grows at the end, whereas a vector could move them and leave the earlier pointers dangling.
  std::deque<engine::Sprite> sprites;
  Data& data = PlayerData_0::Instance().data;
  const engine::Color lit = engine::Color::Yellow(), dim = engine::Color::Red();

  StrengthButton() {
    hub = t.CreateObject("PublicController")->AddComponent<PublicController>();
    engine::SceneObject* viceObject = t.CreateObject("Vice");
    vice = viceObject->AddComponent<Vice_GameManager>();
    vice->uiController = viceObject->AddComponent<UiController>();
    // The price text is checked against the third and fourth entries, lit and dim. The white
    // entries before them hold their positions and would show up as a mismatch if a wrong index
    // were used.
    vice->Items.ColorGroup = {engine::Color::White(), engine::Color::White(), lit, dim};
    for (const char* name : {"UpperStrong_On", "UpperStrong_Off", "Ad_Pic_0", "Upper_Pic"}) {
      sprites.push_back(engine::Sprite{name});
      vice->uiController->UiPacks.SpritePacks.push_back({name, &sprites.back()});
    }
    button = t.CreateObject("AttributeButton_Strong");
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    for (const char* name : {"Level_Text", "Number", "Pay_Text"})
      t.CreateObject(name, button)->AddComponent<engine::Text>();
    for (const char* name : {"State_Image", "Coin_Pic"})
      t.CreateObject(name, button)->AddComponent<engine::Image>();
    ObjectsPack pack("AttributeButton");
    pack.objectPack.emplace_back("AttributeButton_Strong", button);
    vice->objectsPacksGroup.objectsPacks.push_back(pack);
    manager = t.CreateObject("GameManager")->AddComponent<GameManager_0>();
    manager->publicController = hub;
    manager->vice_GameManager = vice;
    // The frame runs only after the hub, the Vice object and the button pack are in place, so the
    // manager's start-up finds them.
    t.StepFrames(1);
  }

  engine::Text* TextOf(const char* name) {
    return PublicController::GetChild<engine::Text>(name, button);
  }
  engine::Image* ImageOf(const char* name) {
    return PublicController::GetChild<engine::Image>(name, button);
  }
  // A missing sprite reads as "none", so it fails as a plain mismatch. The image itself must not
  // be null.
  std::string SpriteName(const engine::Image* image) {
    return image->sprite ? image->sprite->name : "none";
  }
};

TEST_F(StrengthButton, FollowsTheCoinsTheAdOfferAndTheState) {
  struct Case {
    const char* name;
    bool adCounter, gaming;
    int32_t money;
    bool payLit;
    std::string pay;
    bool enabled;
    const char* sprite;
    const char* state;
    bool coin;
  };
  // Strength level 3: the next level costs 540. The ad offer shows the
  // video label, which is empty here without the text tables.
  const Case cases[] = {
      {"affordable in the menu", false, false, 540, true, "540", true, "UpperStrong_On",
       "Upper_Pic", true},
      {"too dear in the menu", false, false, 539, false, "540", false, "UpperStrong_Off",
       "Upper_Pic", true},
      {"ad offer, too dear", true, false, 0, true, "", true, "UpperStrong_On", "Ad_Pic_0", false},
      {"ad offer, affordable", true, false, 900, true, "", true, "UpperStrong_On", "Ad_Pic_0",
       true},
      {"too dear in a round", false, true, 100, false, "540", false, "UpperStrong_Off", "Upper_Pic",
       false},
      {"affordable in a round", false, true, 600, true, "540", true, "UpperStrong_On", "Upper_Pic",
       true},
      {"no ad offer in a round", true, true, 100, false, "540", false, "UpperStrong_Off",
       "Upper_Pic", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data.StrongLevel = 3;
    data.Money = c.money;
    manager->gameState =
        c.gaming ? GameManager_0::GameState::Gaming : GameManager_0::GameState::Menu;
    // All rows share one hub, so the entry is added or removed explicitly in each row. Otherwise
    // an ad offer from one row would carry over into the next.
    if (c.adCounter)
      hub->AddSteper("AttributeUpperByAds", true);
    else
      hub->RemoveSteper("AttributeUpperByAds");
    // The stored coins and the argument get the same amount, so the two cannot disagree about what
    // is affordable.
    manager->AttributeButtonStateChangeByMoney(c.money);
    EXPECT_EQ(TextOf("Level_Text")->text, "Lv3");
    EXPECT_EQ(TextOf("Number")->text, "+16");
    EXPECT_EQ(TextOf("Pay_Text")->color, c.payLit ? lit : dim);
    EXPECT_EQ(TextOf("Pay_Text")->text, c.pay);
    EXPECT_EQ(button->GetComponent<engine::Button>()->interactable, c.enabled);
    EXPECT_EQ(SpriteName(button->GetComponent<engine::Image>()), c.sprite);
    EXPECT_EQ(SpriteName(ImageOf("State_Image")), c.state);
    // The coin goes dark only when the price is out of reach and there is an ad offer or a round
    // is running. With 539 coins in the plain menu it stays, but with 100 coins in a round it is
    // hidden.
    EXPECT_EQ(ImageOf("Coin_Pic")->enabled(), c.coin);
  }
}

TEST_F(StrengthButton, FollowsEveryChangeOfTheCoins) {
  data.StrongLevel = 1;
  hub->RemoveSteper("AttributeUpperByAds");
  manager->gameState = GameManager_0::GameState::Menu;
  // Nothing here calls the redraw, so the button can only follow through the change of coins
  // itself. Level 1 costs 300: 299 coins disable the button and exactly 300 enable it.
  PlayerData_0::Instance().SetMoney(299);
  EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable);
  PlayerData_0::Instance().SetMoney(300);
  EXPECT_TRUE(button->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(TextOf("Pay_Text")->text, "300");
}

}  // namespace
