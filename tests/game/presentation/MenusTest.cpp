// The menu machinery on the game scene: the dialog queue, the hint line,
// the name field, the option strip, the sound and vibration switches, the
// overlay and the interface set per orientation.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/ObjectsPack.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/FlagBitController.h"
#include "game/presentation/PLController.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "tests/game/SignedInToday.h"
#include "tests/support/TestWorld.h"

namespace {

// The game scene after its first frame: the menu is up.
class Menus : public ::testing::Test {
 protected:
  // Takes options so that a derived fixture can choose the platform or language. They cannot be
  // changed later in SetUp, because the world is already built from them in this initialiser list.
  explicit Menus(engine::RuntimeOptions options = TestWorld::DefaultOptions())
      : test(options, &RegisterGameComponents) {}

  // The order matters: the stored data goes in before the scene loads, and the manager is read
  // only after the first frame. The fatal checks keep a test body from running without a manager
  // or an interface set, which the helpers below rely on.
  void SetUp() override {
    // The dialog tests count on a queue that is empty when they begin; one of them expects
    // PopUpWindowsDatas to be empty after nothing but a look-up.
    StoreSignedInToday(test.world());
    ASSERT_TRUE(test.LoadScene("Main"));
    test.StepFrames(1);
    manager = GameManager_0::Instance;
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->vice_GameManager, nullptr);
  }

  // Goes through the manager on every call instead of keeping a reference, because turning the
  // screen replaces vice_GameManager. After a turn the helpers built on it reach the set now on
  // screen, while pointers fetched earlier still belong to the old one.
  PackGroup& ui() { return manager->vice_GameManager->uiController->UiPacks; }
  engine::SceneObject* Dialog(const std::string& name) {
    return PublicController::GetChild(name, ui().GetItem("DialogBoxPanel"));
  }
  engine::Image* Overlay() { return ui().GetItem<engine::Image>("Black"); }
  engine::SceneObject* HintCase() { return ui().GetItemsPack("PublicPanel")->GetItem("HintCase"); }
  engine::Text* HintText() { return PublicController::GetChild<engine::Text>("Text", HintCase()); }
  // The name field is listed in the set's own Items, not in the interface registry that ui()
  // returns.
  engine::InputField* NameField() {
    return manager->vice_GameManager->Items.GetItem<engine::InputField>("UserNameInputeField");
  }

  TestWorld test;
  GameManager_0* manager = nullptr;
};

// Follows two dialogs through the queue: the first shows at once, the second waits, and each close
// hides the front one and brings up the next.
TEST_F(Menus, DialogsShowOneAtATimeInTheOrderTheyWereOpened) {
  engine::SceneObject* container = ui().GetItem("DialogBoxPanel");
  engine::SceneObject* signIn = Dialog("DaySignInCase");
  engine::SceneObject* trySkin = Dialog("TrySkinOnCase");
  ASSERT_TRUE(signIn && trySkin);
  engine::SceneObject* setUpWith = nullptr;
  int setUps = 0;

  EXPECT_EQ(manager->OpenDialogBoxPanel("DaySignInCase", true), signIn);
  // The set-up function runs when its dialog comes up, not when it is queued, hence the count of 0
  // below and of 1 after the first close. It captures locals by reference, so the dialog has to
  // come up before this test ends.
  manager->OpenDialogBoxPanel("TrySkinOnCase", true, [&](engine::SceneObject* d) {
    ++setUps;
    setUpWith = d;
  });
  EXPECT_TRUE(container->activeSelf());
  EXPECT_TRUE(signIn->activeSelf());
  EXPECT_FALSE(trySkin->activeSelf()) << "the second dialog waits behind the first";
  EXPECT_EQ(setUps, 0);
  // The overlay fades in over several frames, so it is measured only after time has passed.
  test.StepSeconds(0.3f);
  EXPECT_NEAR(Overlay()->color.a, 0.7f, 1e-4);
  EXPECT_TRUE(Overlay()->raycastTarget);

  manager->CloseDialogBoxPanel();
  EXPECT_FALSE(signIn->activeSelf());
  EXPECT_TRUE(trySkin->activeSelf());
  EXPECT_EQ(setUps, 1);
  EXPECT_EQ(setUpWith, trySkin);
  EXPECT_TRUE(container->activeSelf());

  // With nothing left to show, the container, the queue and the overlay are all cleared within
  // this call: no frame is stepped before the checks, and alpha is compared with 0 exactly.
  manager->CloseDialogBoxPanel();
  EXPECT_FALSE(trySkin->activeSelf());
  EXPECT_FALSE(container->activeSelf()) << "closing the last dialog hides the container";
  EXPECT_TRUE(manager->PopUpWindowsDatas.empty());
  EXPECT_EQ(Overlay()->color.a, 0.0f);
  EXPECT_FALSE(Overlay()->raycastTarget);
}

// Three calls leave two entries, so the second request for TrySkinOnCase did not add another one.
// When UnlockMapCase closes, only the set-up function given last is run, and the earlier one is
// dropped.
TEST_F(Menus, AQueuedDialogKeepsItsPlaceAndTakesTheNewestSetUp) {
  int first = 0, second = 0;
  manager->OpenDialogBoxPanel("UnlockMapCase", true);
  manager->OpenDialogBoxPanel("TrySkinOnCase", false, [&](engine::SceneObject*) { ++first; });
  manager->OpenDialogBoxPanel("TrySkinOnCase", true, [&](engine::SceneObject*) { ++second; });
  ASSERT_EQ(manager->PopUpWindowsDatas.size(), 2u);
  manager->CloseDialogBoxPanel();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// With false and no set-up function, the call returns the dialog without showing or queueing it.
// It is not free of effects, though, since the container is active afterwards.
TEST_F(Menus, ADialogLookUpAloneQueuesNothing) {
  EXPECT_EQ(manager->OpenDialogBoxPanel("ShareRecordingCase", false), Dialog("ShareRecordingCase"));
  EXPECT_TRUE(manager->PopUpWindowsDatas.empty());
  EXPECT_FALSE(Dialog("ShareRecordingCase")->activeSelf());
  EXPECT_TRUE(ui().GetItem("DialogBoxPanel")->activeSelf()) << "the container is readied for it";
}

// The caller gets null, yet the name still takes a place in the queue and has to be closed like
// any other. Closing it must also hide the container, or an empty panel would stay up.
TEST_F(Menus, ADialogMissingFromTheSceneIsQueuedButShowsNothing) {
  EXPECT_EQ(manager->OpenDialogBoxPanel("NoSuchCase", true), nullptr);
  ASSERT_EQ(manager->PopUpWindowsDatas.size(), 1u);
  EXPECT_EQ(manager->PopUpWindowsDatas.front().first, "NoSuchCase");
  manager->CloseDialogBoxPanel();
  EXPECT_FALSE(ui().GetItem("DialogBoxPanel")->activeSelf());
}

// Alpha of the hint's box and text after a number of frames at 60 a second.
struct HintMoment {
  // Counted from the opening of the hint, not from the previous moment.
  int frames;
  float caseAlpha, textAlpha;
};

// At 60 frames a second the fade in lasts 0.8 s, the hold runs to 1.8 s and the fade out to 4 s.
// The middle of the fade out is therefore at 2.9 s, which is frame 174. The box peaks at half the
// alpha of its text, so the two are checked separately.
TEST_F(Menus, TheHintFadesInHoldsAndFadesOutOverFourSeconds) {
  manager->OpenHintCase("Saved");
  ASSERT_TRUE(HintCase()->activeSelf());
  EXPECT_EQ(HintText()->text, "Saved");
  auto* rect = static_cast<engine::RectTransform*>(HintCase()->transform());
  // The box is sized to the message: the measured width is cut down to a whole number and 128 is
  // added. A text measuring 70.6 would give 70 + 128 = 198.
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, float(int(HintText()->MeasureWidth("Saved"))) + 128);
  const HintMoment moments[] = {
      {24, 0.25f, 0.5f},   // halfway through the fade in
      {48, 0.5f, 1.0f},    // 0.8 s: fully shown
      {60, 0.5f, 1.0f},    // held
      {108, 0.5f, 1.0f},   // 1.8 s: the hold ends
      {174, 0.25f, 0.5f},  // halfway through the fade out
  };
  int stepped = 0;
  for (const HintMoment& m : moments) {
    // Steps only the difference to the last moment, because the table holds totals: 24, 24, 12, 48
    // and then 66 frames.
    test.StepFrames(m.frames - stepped);
    stepped = m.frames;
    EXPECT_NEAR(HintCase()->GetComponent<engine::Image>()->color.a, m.caseAlpha, 0.01f) << m.frames;
    EXPECT_NEAR(HintText()->color.a, m.textAlpha, 0.01f) << m.frames;
  }
  EXPECT_TRUE(HintCase()->activeSelf());
  // Four seconds are 240 frames; the extra one takes the check past the end instead of right onto
  // it. From frame 174 that makes 67 more.
  test.StepFrames(241 - stepped);
  EXPECT_FALSE(HintCase()->activeSelf()) << "gone after 4 s";
}

// The first hint has one second left when the second replaces it. At 1.5 s into the second, the
// old ending would already have hidden the box; at 2.1 s the second's own two seconds are over.
TEST_F(Menus, ANewHintReplacesTheOneShowing) {
  manager->OpenHintCase("first");
  test.StepSeconds(3);
  manager->OpenHintCase("second", 2, 0.5f, 0.5f);
  EXPECT_EQ(HintText()->text, "second");
  test.StepSeconds(1.5f);
  EXPECT_TRUE(HintCase()->activeSelf()) << "the first hint's end no longer applies";
  test.StepSeconds(0.6f);
  EXPECT_FALSE(HintCase()->activeSelf());
}

// What is typed, what must remain in the field and in the profile, and whether the length hint has
// to appear.
struct NameCase {
  const char* typed;
  const char* kept;
  bool hint;
};

// Tries one character too many, exactly twelve, and one too many in Chinese. The last case shows
// that characters are counted and not bytes: its twelve kept characters take 36 bytes in UTF-8.
TEST_F(Menus, TheNameFieldKeepsTwelveCharactersAndSaysSo) {
  const NameCase cases[] = {
      {"ThirteenChars", "ThirteenChar", true},
      {"TwelveChars!", "TwelveChars!", false},
      {"刀环大战刀环大战刀环大战刀", "刀环大战刀环大战刀环大战", true},
  };
  for (const NameCase& c : cases) {
    // Hides the hint left by the previous case, otherwise the second one, which must show none,
    // would find it still open.
    HintCase()->SetActive(false);
    NameField()->SetText(c.typed);  // the field's own change listener runs the rule
    EXPECT_EQ(NameField()->text(), c.kept) << c.typed;
    // A profile without a name reads as "?", which equals none of the expected names, so a name
    // that was never stored fails the check.
    EXPECT_EQ(PlayerData_0::Instance().data.Name.value_or("?"), c.kept) << c.typed;
    EXPECT_EQ(HintCase()->activeSelf(), c.hint) << c.typed;
    if (c.hint) {
      EXPECT_EQ(HintText()->text, "A name has at most 12 characters~");
    }
  }
}

class ChineseMenus : public Menus {
 protected:
  // The language goes in through the options because the world is built from them before SetUp
  // loads the scene.
  ChineseMenus()
      : Menus(TestWorld::OptionsFor(engine::RuntimePlatform::PC,
                                    engine::language::kChineseSimplified)) {}
};

TEST_F(ChineseMenus, TheNameHintIsInChinese) {
  // Thirteen characters, one over the limit, so the hint has to open.
  NameField()->SetText("1234567890123");
  EXPECT_EQ(HintText()->text, "名称最多12个字符哦~");
}

// The orientation is the number given to ChangeScreenOrientation: 3 for the landscape set and 1
// for the portrait one. Size and place are those of the strip once it is shut.
struct StripCase {
  int32_t orientation;
  engine::Vec2 closedSize, closedPlace;
};

// The strip runs along x in landscape and along y in portrait, so the expected values swap axes.
// With cells of 80, the shut strip is 5.7 * 80 = 456 long and ends up 4.3 * 80 = 344 along its
// axis.
TEST_F(Menus, TheOptionStripSlidesShutByItsButtonCount) {
  constexpr float cell = 80;
  const StripCase cases[] = {
      {3, {5.7f * cell, cell}, {4.3f * cell, -64}},
      {1, {cell, 5.7f * cell}, {-80, 4.3f * cell}},
  };
  for (const StripCase& c : cases) {
    // Has to come before the look-ups below, since ui() answers for whichever set is on screen.
    PLController::Instance->ChangeScreenOrientation(c.orientation);
    engine::SceneObject* panel = ui().GetItem("OptionPanel");
    engine::SceneObject* strip = PublicController::GetChild("StripCase", panel);
    auto* rect = static_cast<engine::RectTransform*>(strip->transform());
    // Called with true, the strip is in its open place at once: the position is compared with no
    // frame stepped in between.
    manager->OpenStripOption(true);
    EXPECT_EQ(manager->Items.GetintNumber("OptionState"), 1);
    EXPECT_EQ(rect->anchoredPosition,
              (c.orientation == 3 ? engine::Vec2{0, -64} : engine::Vec2{-80, 0}));
    // A recording-ready phone shows its fourth button.
    manager->vice_GameManager->objectsPacksGroup
        .GetObjectByName("StripCaseButtons", "RecordingButton")
        ->SetActive(true);
    // Shutting sets the state, size and picture within the call, while the position slides and is
    // only checked a second later. The recording button is switched on beforehand because the
    // length depends on how many buttons are showing.
    manager->OpenStripOption();
    EXPECT_EQ(manager->Items.GetintNumber("OptionState"), -1);
    EXPECT_NEAR(rect->sizeDelta.x, c.closedSize.x, 1e-3) << c.orientation;
    EXPECT_NEAR(rect->sizeDelta.y, c.closedSize.y, 1e-3) << c.orientation;
    EXPECT_EQ(PublicController::GetChild<engine::Image>("OptionButton", panel)->sprite,
              ui().GetSprite("-1OptionButtonPic"));
    test.StepSeconds(1);
    EXPECT_NEAR(rect->anchoredPosition.x, c.closedPlace.x, 0.1f) << c.orientation;
    EXPECT_NEAR(rect->anchoredPosition.y, c.closedPlace.y, 0.1f) << c.orientation;
  }
}

TEST_F(Menus, MuteSilencesEverySoundChannelAndFlipsItsPicture) {
  PublicController* hub = manager->publicController;
  // An empty list would let both loops below pass without checking a single channel.
  ASSERT_FALSE(hub->audioSources.empty());
  // The music source sits on the manager's own object and is checked apart from the hub's list, so
  // muting has to reach both.
  auto* music = manager->gameObject()->GetComponent<engine::AudioSource>();
  ASSERT_NE(music, nullptr);
  auto* voice =
      PublicController::GetChild<engine::Image>("VoiceButton", ui().GetItem("OptionPanel"));
  // MuteChange is a toggle without an argument; this test relies on the sound being on at the
  // start.
  manager->MuteChange();
  for (engine::AudioSource* s : hub->audioSources) EXPECT_FALSE(s->enabled());
  EXPECT_FALSE(music->enabled());
  EXPECT_EQ(voice->sprite, ui().GetSprite("Mute"));
  manager->MuteChange();
  for (engine::AudioSource* s : hub->audioSources) EXPECT_TRUE(s->enabled());
  EXPECT_TRUE(music->enabled());
  EXPECT_EQ(voice->sprite, ui().GetSprite("UnMute"));
}

TEST_F(Menus, VibrationSwitchGreysItsButtonWhileOff) {
  auto* shake =
      PublicController::GetChild<engine::Image>("ShakeButton", ui().GetItem("OptionPanel"));
  // ShakeState is either 0 or 1, so 1 - before is the other value whichever one the profile starts
  // with.
  int32_t before = manager->Items.GetintNumber("ShakeState");
  manager->PhoneShakeChange();
  EXPECT_EQ(manager->Items.GetintNumber("ShakeState"), 1 - before);
  // Compares two yes-or-no answers, so it holds in either state: the button is white exactly while
  // ShakeState is 0.
  EXPECT_EQ(shake->color == engine::Color::White(), manager->Items.GetintNumber("ShakeState") == 0);
  manager->PhoneShakeChange();
  EXPECT_EQ(manager->Items.GetintNumber("ShakeState"), before);
}

// The leaderboard and the vibration are the phone app's; on a desktop their
// buttons say so and change nothing.
TEST_F(Menus, PhoneOnlyControlsSayWhyOnADesktop) {
  // A button's child name under OptionPanel, and the full message its press must show.
  struct Case {
    const char* button;
    const char* hint;
  };
  const Case cases[] = {{"RankCase_Button", "Leaderboards are on the phone version"},
                        {"ShakeButton", "This computer cannot vibrate"}};
  const int32_t shake = manager->Items.GetintNumber("ShakeState");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    auto* button =
        PublicController::GetChild<engine::Button>(c.button, ui().GetItem("OptionPanel"));
    ASSERT_NE(button, nullptr);
    // Closed before each press, so that the hint seen afterwards belongs to this button and not to
    // the one before.
    HintCase()->SetActive(false);
    // The press must still bring up the message although these buttons are not interactable, as
    // the loop at the end checks. Being greyed out and giving a reason have to work together.
    button->Press();
    EXPECT_TRUE(HintCase()->activeSelf());
    EXPECT_EQ(HintText()->text, c.hint);
  }
  EXPECT_EQ(manager->Items.GetintNumber("ShakeState"), shake);
  // The other interface set, shown when the screen turns, says so too.
  ASSERT_NE(PLController::Instance, nullptr);
  ASSERT_EQ(PLController::Instance->VGameManegers.size(), 2u);
  // Goes through the sets directly instead of ui(), which would only reach the one on screen.
  for (Vice_GameManager* set : PLController::Instance->VGameManegers)
    for (const Case& c : cases) {
      auto* button =
          set->objectsPacksGroup.GetObjectByName<engine::Button>("StripCaseButtons", c.button);
      ASSERT_NE(button, nullptr) << set->Name << " " << c.button;
      EXPECT_FALSE(button->interactable) << set->Name << " " << c.button;
    }
}

// The same menu on Android, for behaviour the desktop options of the base fixture rule out.
class PhoneMenus : public Menus {
 protected:
  PhoneMenus() : Menus(TestWorld::OptionsFor(engine::RuntimePlatform::Android)) {}
};

// The counterpart of the desktop test: the same button now flips the state and opens no hint. If a
// hint does appear, the failure message prints its text.
TEST_F(PhoneMenus, TheVibrationSwitchActsOnAPhone) {
  auto* button =
      PublicController::GetChild<engine::Button>("ShakeButton", ui().GetItem("OptionPanel"));
  ASSERT_NE(button, nullptr);
  const int32_t shake = manager->Items.GetintNumber("ShakeState");
  HintCase()->SetActive(false);
  button->Press();
  EXPECT_EQ(manager->Items.GetintNumber("ShakeState"), 1 - shake);
  EXPECT_FALSE(HintCase()->activeSelf()) << HintText()->text;
}

// The rest scale is set to 2 instead of the usual 1, so an animation that simply returned to 1
// would fail.
TEST_F(Menus, APressedButtonShrinksAndComesBackToItsRestScale) {
  engine::SceneObject* button =
      PublicController::GetChild("VoiceButton", ui().GetItem("OptionPanel"));
  button->transform()->SetLocalScale({2, 2, 1});
  ASSERT_NE(engine::EventSystem::Current(), nullptr) << "the interface takes no presses";
  // ClickButtonAnime is given only a duration; the button it shrinks is the one selected in the
  // event system, so the selection has to be made first.
  engine::EventSystem::Current()->SetSelectedGameObject(button);
  manager->ClickButtonAnime(0.2f);
  // Six frames are 0.1 s, half of the 0.2 s animation.
  test.StepFrames(6);
  float halfway = button->transform()->localScale().x;
  EXPECT_LT(halfway, 2.0f);
  EXPECT_GT(halfway, 1.8f);
  // A second press mid-way starts over but keeps the first rest scale.
  manager->ClickButtonAnime(0.2f);
  // The second press came while the button was already below 2. Had that smaller scale been stored
  // as the rest scale, the button would settle there and end up smaller after every quick press.
  test.StepSeconds(0.3f);
  EXPECT_EQ(button->transform()->localScale(), engine::Vec3(2, 2, 1));
  // Rest scales are kept by the object's instance id as text, with x and y only.
  EXPECT_EQ(manager->ButtonsInitalizeSize.at(std::to_string(button->GetInstanceID())),
            engine::Vec2(2, 2));
}

// Nothing is selected here: unlike ClickButtonAnime, this call finds its button itself, so
// attacking does not depend on what the event system has selected.
TEST_F(Menus, TheAttackButtonShrinksWithoutBeingSelected) {
  engine::SceneObject* attack = ui().GetItem("Virtual_Button_Attack");
  manager->ClickAttackButtonAnime(0.2f);
  test.StepFrames(6);
  EXPECT_LT(attack->transform()->localScale().x, 1.0f);
  test.StepSeconds(0.3f);
  EXPECT_EQ(attack->transform()->localScale(), engine::Vec3(1, 1, 1));
}

TEST_F(Menus, MusicPlaysOnTheManagersOwnSourceWithThePacksSettings) {
  std::optional<VoicePack> click = manager->Items.GetVoice("Button_Click");
  // Fatal, because the clip is read out of the optional on the next line.
  ASSERT_TRUE(click.has_value());
  // The fields are name, clip, volume and loop. The click sound only lends its clip; volume and
  // looping come from this pack, and the source has to take them over.
  VoicePack music{"Music", click->Clip, 0.4f, true};
  manager->PlayBgm(music);
  auto* source = manager->gameObject()->GetComponent<engine::AudioSource>();
  EXPECT_EQ(source->clip, click->Clip);
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(source->isPlaying());
}

// A click of the mouse at a screen point (pixels from the bottom-left).
void Click(TestWorld& test, engine::Vec2 at) {
  // Press and release are injected with a frame between them, so the interface handles each in its
  // own frame, as with a real mouse.
  engine::InputEvent down;
  down.type = engine::InputEvent::Type::MouseDown;
  down.position = at;
  test.input().Inject(down);
  test.StepFrames(1);
  // Copied from the press, so the release lands on the same point and the two count as a click on
  // one object.
  engine::InputEvent up = down;
  up.type = engine::InputEvent::Type::MouseUp;
  test.input().Inject(up);
  test.StepFrames(1);
}

// Takes the midpoint of two opposite corners: (10, 20) and (50, 60) give (30, 40). The result is
// in screen points, which is what Click expects.
engine::Vec2 CentreOnScreen(engine::SceneObject* object) {
  engine::Vec2 corners[4];
  engine::RectTransformUtility::GetScreenCorners(
      *static_cast<engine::RectTransform*>(object->transform()), corners);
  return (corners[0] + corners[2]) * 0.5f;
}

TEST_F(Menus, ATapOnTheOpenMenuStartsARound) {
  test.StepFrames(20);
  // The round may only start because of the click, so the state is checked to be Menu right before
  // it.
  ASSERT_EQ(manager->gameState, GameManager_0::GameState::Menu);
  Click(test, {640, 360});
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::Gaming);
}

// The gear lies over a menu that starts a round when tapped, as the test above shows, so a press
// that fell through would change the game state.
TEST_F(Menus, TheGearButtonOpensAndShutsTheOptionStrip) {
  test.StepFrames(20);
  engine::SceneObject* gear =
      PublicController::GetChild("OptionButton", ui().GetItem("OptionPanel"));
  ASSERT_EQ(manager->Items.GetintNumber("OptionState"), -1);
  Click(test, CentreOnScreen(gear));
  EXPECT_EQ(manager->Items.GetintNumber("OptionState"), 1);
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::Menu)
      << "the press went to the gear, not the menu";
  test.StepSeconds(0.5f);
  // The centre is worked out again for the second click instead of being kept from the first.
  Click(test, CentreOnScreen(gear));
  EXPECT_EQ(manager->Items.GetintNumber("OptionState"), -1);
}

// Turns to portrait and back, and checks what has to move along: the manager's set, the canvas on
// screen, the logo, the name typed and the map buttons.
TEST_F(Menus, TurningTheScreenSwapsTheInterfaceSetBehindABlackFade) {
  Vice_GameManager* landscape = PLController::Instance->GetVGameManager("LandscapeLeft");
  Vice_GameManager* portrait = PLController::Instance->GetVGameManager("Portrait");
  ASSERT_TRUE(landscape && portrait);
  EXPECT_EQ(manager->vice_GameManager, landscape) << "a landscape screen starts in landscape left";
  PLController::Instance->ChangeScreenOrientation(1);
  EXPECT_EQ(PLController::screenOrientation, 1);
  EXPECT_EQ(manager->vice_GameManager, portrait);
  EXPECT_TRUE(portrait->uiController->gameObject()->activeSelf());
  EXPECT_FALSE(landscape->uiController->gameObject()->activeSelf());
  // Finds the logo within a given set, whether or not that set is on screen.
  auto logo = [](Vice_GameManager* set) {
    return PublicController::GetChild<engine::Image>(
        "Logo_Pic", set->uiController->UiPacks.GetItem("MenuPanel"));
  };
  EXPECT_EQ(logo(portrait)->sprite, logo(landscape)->sprite) << "the logo of the language";
  EXPECT_EQ(portrait->Items.GetItem<engine::InputField>("UserNameInputeField")->text(),
            landscape->Items.GetItem<engine::InputField>("UserNameInputeField")->text());
  // The next step uses map button 2, which needs at least three maps.
  ASSERT_GE(manager->CandidateMaps.size(), 3u);
  // Calls the button's listeners directly, so it tests that they are connected in the portrait
  // set, not that a press reaches them.
  portrait->objectsPacksGroup.GetObjectByIndex<engine::Button>("MapButtons", 2)->onClick.Invoke();
  EXPECT_EQ(manager->Map.Name, manager->CandidateMaps[2].Name)
      << "the turned set's map buttons answer";
  // The selection frame is moved to become a child of the chosen button, and it has to be this
  // set's button and not the landscape one with the same index.
  EXPECT_EQ(portrait->uiController->UiPacks.GetItem("MapSeletFrame")->parent(),
            portrait->objectsPacksGroup.GetObjectByIndex("MapButtons", 2));

  engine::Image* black = portrait->uiController->UiPacks.GetItem<engine::Image>("Black");
  // Waits for the black fade to finish; until it is clear and lets presses through, the new set
  // cannot be used.
  test.StepSeconds(1.1f);
  EXPECT_EQ(black->color.a, 0.0f);
  EXPECT_FALSE(black->raycastTarget) << "the new set takes presses once shown";
  PLController::Instance->ChangeScreenOrientation(3);
  EXPECT_EQ(manager->vice_GameManager, landscape);
  EXPECT_FALSE(portrait->uiController->gameObject()->activeSelf());
}

// The set shown after the start was never dressed by the manager: turning
// the screen must not show a locked map as open, an empty skin strip or an
// upgrade for nothing.
TEST_F(Menus, ATurnedScreenShowsTheProfilesMapsSkinsAndUpgradePrice) {
  Vice_GameManager* portrait = PLController::Instance->GetVGameManager("Portrait");
  ASSERT_TRUE(portrait);
  // The portrait set must not be on screen yet, or the turn below would not show that it gets
  // dressed on the way in.
  ASSERT_NE(manager->vice_GameManager, portrait);
  PLController::Instance->ChangeScreenOrientation(1);
  ASSERT_EQ(manager->vice_GameManager, portrait);
  const Data& data = PlayerData_0::Instance().data;

  ObjectsPack* maps = portrait->objectsPacksGroup.GetPack("MapButtons");
  ASSERT_TRUE(maps);
  // Buttons and maps are paired by index below, so their numbers have to agree.
  ASSERT_EQ(maps->objectPack.size(), manager->CandidateMaps.size());
  for (size_t i = 0; i < maps->objectPack.size(); ++i) {
    // A map opens as soon as the level reaches its need, equal included: a map that needs level 3
    // is locked at 2 and open at 3. The lock text has to be empty in exactly the open case.
    const bool open = manager->CandidateMaps[i].MapNeedLevel <= data.Level;
    auto* button = maps->GetObjectByIndex<engine::Button>(i);
    EXPECT_EQ(button->interactable, open) << "map button " << i;
    EXPECT_EQ(
        PublicController::GetChild<engine::Text>("Lock_Text", button->gameObject())->text.empty(),
        open)
        << "map button " << i;
  }
  const size_t locked = 1;
  // Makes sure the map picked is really locked for this profile; otherwise the checks below would
  // say nothing about locked maps.
  ASSERT_GT(manager->CandidateMaps[locked].MapNeedLevel, data.Level);
  // A locked button reports through onLockedClick instead of onClick. Its listener has to explain
  // the lock and must leave the chosen map alone.
  maps->GetObjectByIndex<engine::Button>(locked)->onLockedClick.Invoke();
  EXPECT_NE(HintText()->text, "") << "a locked map says which level opens it";
  EXPECT_NE(manager->Map.Name, manager->CandidateMaps[locked].Name);

  ObjectsPack* skins = portrait->objectsPacksGroup.GetPack("SkinButtons");
  ASSERT_TRUE(skins);
  EXPECT_EQ(skins->objectPack.size(), manager->skinButtonsData.ButtonDatas.size())
      << "the turned set's skin strip has every skin";

  engine::SceneObject* upgrade =
      portrait->objectsPacksGroup.GetObjectByName("AttributeButton", "AttributeButton_Strong");
  ASSERT_TRUE(upgrade);
  EXPECT_EQ(
      PublicController::GetChild<engine::Text>("Pay_Text", upgrade)->text,
      std::to_string(PlayerData_0::Instance().GetAttributeUpConsume(AttributeType::StrongLevel)));
  // Having exactly the price is enough to buy. Price text and button state are checked against the
  // same profile data, so the two cannot disagree.
  EXPECT_EQ(
      upgrade->GetComponent<engine::Button>()->interactable,
      data.Money >= PlayerData_0::Instance().GetAttributeUpConsume(AttributeType::StrongLevel));
}

// The two-phase fade runs toward its first alpha, then back from the colour
// it began with toward its second one.
TEST_F(Menus, TheOverlayFadesInTwoPhasesFromTheColourItBeganWith) {
  UiController* controller = manager->vice_GameManager->uiController;
  // With a duration of 0 the alpha is set within the call, which gives the fades below a known
  // start of 0.6.
  controller->Black(0.6f, 0);
  ASSERT_FLOAT_EQ(Overlay()->color.a, 0.6f);
  // The arguments are two pairs of alpha and seconds: to 1 in 0.2 s, then to 0 in 0.4 s.
  controller->Black(1, 0.2f, 0, 0.4f);
  EXPECT_FALSE(Overlay()->raycastTarget) << "it ends clear, so it lets presses through";
  // Half of the first phase: 0.6 + (1 - 0.6) / 2 = 0.8.
  test.StepFrames(6);
  EXPECT_NEAR(Overlay()->color.a, 0.8f, 0.01f);
  // Six frames finish the first phase and twelve are half of the second. That phase starts again
  // from 0.6, not from the 1 just reached, so its middle is 0.3 and not 0.5.
  test.StepFrames(6 + 12);
  EXPECT_NEAR(Overlay()->color.a, 0.3f, 0.01f);
  // Both phases take 36 frames together; this brings the total to 37, one past the end.
  test.StepFrames(13);
  EXPECT_EQ(Overlay()->color.a, 0.0f);
  controller->Black(0.7f, 0.2f);
  // Started before the first fade has had a frame. If both kept running, the overlay could end at
  // 0.7 instead of 0.4.
  controller->Black(0.4f, 0.2f);
  test.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Overlay()->color.a, 0.4f) << "a new fade stops the running one";
}

// The screen is taller than wide and nothing calls ChangeScreenOrientation, so the portrait set
// has to be chosen from the screen size during the start.
TEST(MenusOnAPhone, AnUprightScreenStartsWithThePortraitSet) {
  engine::RuntimeOptions o = TestWorld::DefaultOptions();
  o.screenWidth = 720;
  o.screenHeight = 1560;
  TestWorld test(o, &RegisterGameComponents);
  ASSERT_TRUE(test.LoadScene("Main"));
  test.StepFrames(1);
  ASSERT_NE(GameManager_0::Instance, nullptr);
  EXPECT_EQ(GameManager_0::Instance->vice_GameManager->Name, "Portrait");
  EXPECT_EQ(PLController::screenOrientation, 1);
}

// A platform and a language, and whether recording must be offered for that pair.
struct RecordingCase {
  engine::RuntimePlatform platform;
  int language;
  bool ready;
};

// Both conditions are needed: Chinese on a PC and English on Android each fail on one of them.
// Plain kChinese counts as well as kChineseSimplified.
TEST(PlatformFlags, RecordingIsOfferedOnlyOnAChinesePhone) {
  const RecordingCase cases[] = {
      {engine::RuntimePlatform::PC, engine::language::kChineseSimplified, false},
      {engine::RuntimePlatform::Android, engine::language::kChineseSimplified, true},
      {engine::RuntimePlatform::IOS, engine::language::kChinese, true},
      {engine::RuntimePlatform::Android, engine::language::kEnglish, false},
  };
  for (const RecordingCase& c : cases) {
    // Built inside the loop because platform and language are fixed by the options, so each case
    // needs a world of its own, and it is gone before the next one starts.
    TestWorld test(TestWorld::OptionsFor(c.platform, c.language), &RegisterGameComponents);
    ASSERT_TRUE(test.LoadScene("Main"));
    ASSERT_NE(FlagBitController::Instance, nullptr);
    // The static platform has to follow the current world; a value left from the previous case
    // would show up here.
    EXPECT_EQ(FlagBitController::platform, FlagBitController::PlatformOf(c.platform));
    EXPECT_EQ(FlagBitController::Instance->DouyinReady(), c.ready)
        << int(c.platform) << " " << c.language;
  }
}

TEST(PlatformFlags, ASwitchedOffPlatformOffersNoRecording) {
  TestWorld test(
      TestWorld::OptionsFor(engine::RuntimePlatform::IOS, engine::language::kChineseSimplified),
      &RegisterGameComponents);
  ASSERT_TRUE(test.LoadScene("Main"));
  // Platform and language both allow recording here, so only this switch can turn the answer to
  // false. It is read when DouyinReady is called, since it is changed after the scene has loaded.
  FlagBitController::Instance->IOSDouyin = false;
  EXPECT_FALSE(FlagBitController::Instance->DouyinReady());
}

}  // namespace
