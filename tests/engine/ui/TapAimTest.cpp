// Where a tap must land to press a control, and why it cannot when it cannot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TapAim.h"

using namespace engine;

namespace {

// Puts one button on a full-screen canvas, asks where a tap should land on it, and checks either
// that the point works or that the answer names what is in the way. The table test spoils the
// button in one way per case and runs the set-up again for each, so the set-up must be repeatable
// within a test. The covering helper is public because the cases' lambdas call it from outside the
// class.
class TapAimTest : public UiFixture {
 public:
  // A full-screen picture that catches taps, over everything before it.
  void Cover(const std::string& name) {
    MakeRect(name, canvas->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
        ->AddComponent<Image>();
  }

 protected:
  void SetUp() override {
    world.device().SetScreen(1280, 720);
    canvas = MakeCanvas();
    world.scene().CreateObject("EventSystem")->AddComponent<EventSystem>();
    button = MakeButton("Play", canvas->gameObject(), {100, 100}, {200, 100});
    play = button->gameObject();
  }
  TapAim Aim() { return TapAim::At(*ui, *play, {1280, 720}); }

  Canvas* canvas = nullptr;
  SceneObject* play = nullptr;
  Button* button = nullptr;
};

TEST_F(TapAimTest, AimsAtTheCentreAndATapThereClicks) {
  const TapAim aim = Aim();
  EXPECT_TRUE(aim.reachable()) << aim.problem;
  // The button spans x 100 to 300 and y 100 to 200, which puts its centre at (200, 150). The click
  // that follows shows that the point really presses it.
  EXPECT_EQ(aim.point, Vec2(200, 150));
  Click(aim.point);
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

struct Blocked {
  const char* name;
  // Receives the fixture as well as the objects, since covering the button means adding to the
  // scene.
  std::function<void(TapAimTest&, SceneObject* play, SceneObject* canvas)> spoil;
  const char* problem;
};

TEST_F(TapAimTest, NamesWhatKeepsATapFromTheControl) {
  const Blocked cases[] = {
      {"hidden", [](auto&, SceneObject* p, SceneObject*) { p->SetActive(false); }, "is hidden"},
      {"hidden_by_parent", [](auto&, SceneObject*, SceneObject* c) { c->SetActive(false); },
       "is hidden"},
      {"zero_size",
       [](auto&, SceneObject* p, SceneObject*) {
         // One zero side is enough to leave nothing to tap.
         Rect(p)->sizeDelta = {0, 100};
       },
       "has zero size"},
      {"scaled_to_nothing",
       [](auto&, SceneObject* p, SceneObject*) {
         p->transform()->SetLocalScale({0, 0, 1});
       },
       "has zero size"},
      {"off_screen",
       [](auto&, SceneObject* p, SceneObject*) {
         Rect(p)->anchoredPosition = {1300, 100};
       },
       "is off-screen"},
      {"not_interactable",
       [](auto&, SceneObject* p, SceneObject*) { p->GetComponent<Button>()->interactable = false; },
       "cannot be pressed"},
      {"covered", [](TapAimTest& t, SceneObject*, SceneObject*) { t.Cover("Dim"); },
       "is covered by Dim"},
      {"catches_no_taps",
       [](auto&, SceneObject* p, SceneObject*) { p->GetComponent<Image>()->raycastTarget = false; },
       "does not catch taps"},
  };
  for (const Blocked& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene keeps one case's damage out of the next. The set-up must follow before the
    // pointers are used, as it points them at the new objects.
    world.CreateScene("ui");
    SetUp();
    c.spoil(*this, play, canvas->gameObject());
    EXPECT_EQ(Aim().problem, c.problem);
  }
}

TEST_F(TapAimTest, ALabelIsNoControl) {
  SceneObject* label = MakeRect("Label", canvas->gameObject(), {});
  EXPECT_EQ(TapAim::At(*ui, *label, {1280, 720}).problem, "is not a control");
}

TEST_F(TapAimTest, ButtonsCountTheClicksThatRan) {
  Click(Aim().point);
  button->interactable = false;
  button->Press();
  EXPECT_EQ(button->clickCount(), 1u) << "a locked button's press runs nothing and counts nothing";
}

}  // namespace
