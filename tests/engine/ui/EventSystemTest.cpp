// Presses reach the topmost target; buttons click on release; the selected
// object and typing into input fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Sends scripted presses, touches, keys and typed characters through a small interface and checks
// which button names land in clicks and which object ends up selected. SetUp gives the tests a
// 1280x720 screen, one canvas and one event system, and each test adds its own buttons by position
// and size. Events put into script are queued for a coming frame, so the world has to be stepped
// before their effect is checked. InputFieldTest builds on the same setup with a text field and a
// record of its change events.
class EventSystemTest : public UiFixture {
 protected:
  void SetUp() override {
    world.device().SetScreen(1280, 720);
    canvas = MakeCanvas();
    events = world.scene().CreateObject("EventSystem")->AddComponent<EventSystem>();
  }

  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};

TEST_F(EventSystemTest, PressOnOverlappingButtonsReachesOnlyTheTopmost) {
  SceneObject* root = canvas->gameObject();
  MakeButton("Back", root, {100, 100}, {200, 200});
  MakeButton("Front", root, {150, 150}, {200, 200});  // later sibling: on top

  // Back covers 100..300 on both axes and Front 150..350, so (200, 200) lies in both boxes.
  Click({200, 200});
  EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
  Click({120, 120});  // only the back one is there
  EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(EventSystem::Current(), events);
}

TEST_F(EventSystemTest, DeeperChildrenAreOnTopOfTheirParents) {
  Button* parent = MakeButton("Parent", canvas->gameObject(), {100, 100}, {300, 300});
  // The child's position counts from its parent's corner, so it covers 100..150 on the screen. The
  // first click hits both boxes, the second only the parent's 100..400.
  MakeButton("Child", parent->gameObject(), {0, 0}, {50, 50});
  Click({110, 110});
  Click({300, 300});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Child", "Parent"}));
}

TEST_F(EventSystemTest, ATargetWithoutAButtonBlocksTheOneBelow) {
  MakeButton("Button", canvas->gameObject(), {100, 100}, {200, 200});
  SceneObject* cover =
      MakeRect("Cover", canvas->gameObject(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400}});
  auto* image = cover->AddComponent<Image>();
  Click({150, 150});
  EXPECT_TRUE(clicks.empty());
  // The cover takes the press but has no button, so nothing becomes selected either.
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

  image->raycastTarget = false;  // the overlay fade lets presses through when clear
  Click({150, 150});
  EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(EventSystemTest, InactiveAndNonInteractableButtonsDoNotClick) {
  Button* front = MakeButton("Front", canvas->gameObject(), {100, 100}, {200, 200});
  front->interactable = false;
  Click({150, 150});
  EXPECT_TRUE(clicks.empty()) << "a locked button still catches the press";
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

  Button* back = MakeButton("Back", canvas->gameObject(), {100, 100}, {200, 200});
  // Created last, Back would lie above Front. Moved underneath, its click shows that the inactive
  // Front no longer catches presses.
  back->transform()->gameObject()->SetSiblingIndex(0);
  front->gameObject()->SetActive(false);
  Click({150, 150});
  EXPECT_EQ(clicks, std::vector<std::string>{"Back"});

  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Click({150, 150});
  EXPECT_EQ(clicks.size(), 1u) << "a locked group locks its buttons";
  // Switched back on first, so that blocksRaycasts alone accounts for the missing click.
  group->interactable = true;
  group->blocksRaycasts = false;
  Click({150, 150});
  EXPECT_EQ(clicks.size(), 1u) << "a group that lets presses through hides its targets";
}

TEST_F(EventSystemTest, ASwitchedOffButtonSaysWhyAndALockedGroupStaysSilent) {
  Button* button = MakeButton("Locked", canvas->gameObject(), {100, 100}, {200, 200});
  int locked = 0;
  button->onLockedClick.AddListener([&] { ++locked; });
  button->interactable = false;
  Click({150, 150});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(locked, 1) << "a tap on a switched-off button is told to the game";
  button->interactable = true;
  Click({150, 150});
  EXPECT_EQ(clicks, std::vector<std::string>{"Locked"});
  EXPECT_EQ(locked, 1) << "an ordinary click is no locked one";
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  // Button and group are both off now, and the group decides: the count stays at the 1 from the
  // first tap.
  button->interactable = false;
  Click({150, 150});
  EXPECT_EQ(locked, 1) << "a whole locked group (a dialog on top) stays silent";
}

TEST_F(EventSystemTest, ReleaseElsewhereCancelsTheClick) {
  MakeButton("A", canvas->gameObject(), {100, 100}, {100, 100});
  MakeButton("B", canvas->gameObject(), {300, 100}, {100, 100});
  Press({150, 150});
  // The press lands in A (x 100..200) and the release in B (x 300..400), so neither button gets
  // both halves of a click.
  Release({350, 150}, 1);
  world.StepFrames(2);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, PressSelectsTheButtonAndEmptySpaceClearsIt) {
  Button* button = MakeButton("Play", canvas->gameObject(), {100, 100}, {100, 100});
  SceneObject* seenInClick = nullptr;
  // Records the selection while the click is being handled. A check after the click alone would
  // not show that selecting comes first.
  button->onClick.AddListener([&] { seenInClick = events->currentSelectedGameObject(); });
  Click({150, 150});
  EXPECT_EQ(seenInClick, button->gameObject()) << "click handlers see the pressed object";
  EXPECT_EQ(events->currentSelectedGameObject(), button->gameObject());
  Click({900, 600});
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, TouchesClickAndTheirEchoedMouseEventsDoNotClickTwice) {
  MakeButton("Tap", canvas->gameObject(), {100, 100}, {100, 100});
  // Touch and mouse share frame f for the press and f + 2 for the release. Four steps run one
  // frame past the release, so a second click would show up.
  int64_t f = world.time().frameCount + 1;
  for (auto type : {InputEvent::Type::TouchDown, InputEvent::Type::MouseDown}) {
    InputEvent e;
    e.type = type;
    e.position = {150, 150};
    script.Add(f, e);
  }
  for (auto type : {InputEvent::Type::TouchUp, InputEvent::Type::MouseUp}) {
    InputEvent e;
    e.type = type;
    e.position = {150, 150};
    script.Add(f + 2, e);
  }
  world.StepFrames(4);
  EXPECT_EQ(clicks, std::vector<std::string>{"Tap"});
}

// A control of play answers as the finger lands, by mouse or touch, and its
// release does not click it again; other buttons still wait for the release.
TEST_F(EventSystemTest, AButtonThatClicksOnPressClicksAsThePressLandsAndOnlyOnce) {
  Button* attack = MakeButton("Attack", canvas->gameObject(), {100, 100}, {100, 100});
  attack->clickOnPress = true;
  MakeButton("Menu", canvas->gameObject(), {300, 100}, {100, 100});
  struct Case {
    InputEvent::Type down, up;
    Vec2 at;
    // Both lists hold the whole of clicks at that moment, not just what was added: Attack stands
    // in both because its release adds nothing.
    std::vector<std::string> afterPress, afterRelease;
  };
  const Case cases[] = {
      {InputEvent::Type::MouseDown, InputEvent::Type::MouseUp, {150, 150}, {"Attack"}, {"Attack"}},
      {InputEvent::Type::TouchDown, InputEvent::Type::TouchUp, {150, 150}, {"Attack"}, {"Attack"}},
      {InputEvent::Type::MouseDown, InputEvent::Type::MouseUp, {350, 150}, {}, {"Menu"}},
      {InputEvent::Type::TouchDown, InputEvent::Type::TouchUp, {350, 150}, {}, {"Menu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.afterRelease.front() +
                 (c.down == InputEvent::Type::MouseDown ? " mouse" : " touch"));
    clicks.clear();
    // One event per frame with a check after each, so the state between press and release is seen.
    // The frame count is read anew each time, which puts the release one frame after the press.
    for (InputEvent::Type type : {c.down, c.up}) {
      InputEvent e;
      e.type = type;
      e.position = c.at;
      script.Add(world.time().frameCount + 1, e);
      world.StepFrames(1);
      EXPECT_EQ(clicks, type == c.down ? c.afterPress : c.afterRelease);
    }
  }
}

TEST_F(EventSystemTest, LaterCanvasesAreOnTop) {
  MakeButton("Low", canvas->gameObject(), {100, 100}, {100, 100});
  Canvas* popup = MakeCanvas();
  popup->gameObject()->SetName("Popup");
  MakeButton("High", popup->gameObject(), {100, 100}, {100, 100});
  Click({150, 150});
  // The later canvas wins the first click; an order of 5 then lifts the older one above it.
  canvas->sortingOrder = 5;
  Click({150, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"High", "Low"}));
}

class InputFieldTest : public EventSystemTest {
 protected:
  void SetUp() override {
    // The base setup must run first, since the field is placed under the canvas it creates.
    EventSystemTest::SetUp();
    SceneObject* o = MakeRect("NameField", canvas->gameObject(),
                              {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 60}});
    o->AddComponent<Image>();
    field = o->AddComponent<InputField>();
    SceneObject* label = MakeRect("Text", o, {});
    field->textComponent = label->AddComponent<Text>();
    field->onValueChanged.AddListener([this](std::string v) { changes.push_back(v); });
  }
  // Queues one text event per byte, all for the same frame, so it suits ASCII only: a longer
  // character would be split into several code points. The caller steps the world afterwards.
  void Type(const std::string& ascii, int64_t frameOffset = 0) {
    for (char c : ascii) {
      InputEvent e;
      e.type = InputEvent::Type::Text;
      e.codepoint = uint32_t(c);
      script.Add(world.time().frameCount + 1 + frameOffset, e);
    }
  }

  InputField* field = nullptr;
  std::vector<std::string> changes;
};

TEST_F(InputFieldTest, SelectedFieldTakesTypedTextAndBackspace) {
  Type("ab");
  world.StepFrames(1);
  EXPECT_EQ(field->text(), "") << "not selected yet";

  Click({150, 120});
  EXPECT_EQ(events->currentSelectedGameObject(), field->gameObject());
  Type("Hi");
  InputEvent back;
  back.type = InputEvent::Type::KeyDown;
  back.key = Key::Backspace;
  // The letters arrive on the next frame and Backspace on the one after. Both letters make a
  // single change, hence "Hi" and then "H".
  script.Add(world.time().frameCount + 2, back);
  world.StepFrames(2);
  EXPECT_EQ(field->text(), "H");
  EXPECT_EQ(field->textComponent->text, "H") << "the label shows the text";
  EXPECT_EQ(changes, (std::vector<std::string>{"Hi", "H"}));
}

TEST_F(InputFieldTest, CharacterLimitCutsByCodePoints) {
  field->characterLimit = 3;
  // Each of these characters takes three bytes in UTF-8, so a limit counted in bytes would keep
  // only the first.
  field->SetText("名称最多");
  EXPECT_EQ(field->text(), "名称最");
  // Cut to three characters, this equals what the field already holds.
  field->SetText("名称最多12");
  EXPECT_EQ(changes, std::vector<std::string>{"名称最"}) << "no change, no event";
  field->SetTextWithoutNotify("ab");
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(changes.size(), 1u);
  field->SetText("名称");
  field->Backspace();
  EXPECT_EQ(field->text(), "名") << "erasing takes a whole character";
  field->Backspace();
  // Two characters, three erasures: the last one meets an empty field and must leave it empty.
  field->Backspace();
  EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, ListenerMayCutTheTextItReceives) {
  // As the name field does: longer than 4 is cut back to 4.
  field->onValueChanged.RemoveAllListeners();
  // The listener from SetUp is removed beforehand, or each change would be recorded twice.
  field->onValueChanged.AddListener([this](std::string v) {
    changes.push_back(v);
    // SetText raises the event again from inside this listener. The nested call gets "abcd", which
    // is not longer than 4, so it ends there; recording before cutting keeps the two values in
    // order.
    if (v.size() > 4) field->SetText(v.substr(0, 4));
  });
  field->SetText("abcdef");
  EXPECT_EQ(field->text(), "abcd");
  EXPECT_EQ(changes, (std::vector<std::string>{"abcdef", "abcd"}));
}

}  // namespace
