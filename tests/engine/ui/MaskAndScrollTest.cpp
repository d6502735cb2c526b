// Masks clip what lies below them, in drawing and in taps; scroll views
// follow drags, glide on after a release, step with the wheel and never
// show past their content's ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// A 400 x 100 viewport at (100, 100) over a strip of ten 100-unit buttons;
// a full-screen button lies behind it all. Canvas units are pixels here.
class MaskAndScrollTest : public UiFixture {
 protected:
  void SetUp() override {
    world.device().SetScreen(1280, 720);
    canvas = MakeCanvas();
    world.scene().CreateObject("EventSystem")->AddComponent<EventSystem>();
    MakeButton("Behind", canvas->gameObject(), {0, 0}, {1280, 720});
    view = MakeRect("View", canvas->gameObject(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 100}});
    view->AddComponent<Image>()->color = Color(0, 0, 0, 0);  // catches drags between buttons
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    content = MakeRect("Strip", view, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 100}});
    scroll->content = content;
    for (int i = 0; i < 10; ++i)
      MakeButton("Item" + std::to_string(i), content, {float(i) * 100, 0}, {100, 100});
  }

  float ContentX() const { return Rect(content)->anchoredPosition.x; }

  void Mouse(InputEvent::Type type, Vec2 at, int64_t frameOffset) {
    InputEvent e;
    e.type = type;
    e.position = at;
    script.Add(world.time().frameCount + 1 + frameOffset, e);
  }
  void Touch(InputEvent::Type type, Vec2 at, int64_t frameOffset) {
    InputEvent e;
    e.type = type;
    e.position = at;
    e.finger = 3;
    script.Add(world.time().frameCount + 1 + frameOffset, e);
  }
  void Wheel(Vec2 notches, Vec2 at) {
    Mouse(InputEvent::Type::MouseMove, at, 0);
    InputEvent e;
    e.type = InputEvent::Type::Wheel;
    e.wheel = notches;
    script.Add(world.time().frameCount + 1, e);
    world.StepFrames(1);
  }
  // A mouse drag in even steps, one a frame; the button stays down afterwards.
  void DragHeld(Vec2 from, Vec2 to, int steps) {
    Mouse(InputEvent::Type::MouseDown, from, 0);
    for (int i = 1; i <= steps; ++i)
      Mouse(InputEvent::Type::MouseMove, from + (to - from) * (float(i) / float(steps)), i);
    world.StepFrames(steps + 1);
  }
  void ReleaseAt(Vec2 at) {
    Mouse(InputEvent::Type::MouseUp, at, 0);
    world.StepFrames(1);
  }

  Canvas* canvas = nullptr;
  SceneObject* view = nullptr;
  SceneObject* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(MaskAndScrollTest, ChildrenDrawOnlyInsideTheMaskAndNestedMasksShareTheirArea) {
  // Item 2 masks a child that reaches past it on the right.
  SceneObject* inner = world.scene().Find("Item2");
  inner->AddComponent<RectMask2D>();
  SceneObject* wide = MakeRect("Wide", inner, {{0, 0}, {0, 0}, {0, 0}, {50, 0}, {300, 100}});
  wide->AddComponent<Image>()->color = Color(1, 0, 0);
  view->GetComponent<Image>()->color = Color(0, 0, 0, 0.5f);  // a clear picture is not drawn

  UiDrawList items;
  ui->BuildDrawList(items);
  ASSERT_EQ(items.size(), 1u + 1u + 10u + 1u);  // behind, view, ten buttons, the wide child
  EXPECT_FALSE(items[0].clipped) << "what lies outside the mask is not clipped";
  EXPECT_FALSE(items[1].clipped) << "a mask does not clip its own picture";
  const Color red(1, 0, 0);
  for (size_t i = 2; i < items.size(); ++i) {
    EXPECT_TRUE(items[i].clipped);
    if (items[i].color == red) {
      // Item 2 covers x 300..400 on the screen: the inner mask narrows the outer one.
      EXPECT_EQ(items[i].clipMin, Vec2(300, 100));
      EXPECT_EQ(items[i].clipMax, Vec2(400, 200));
      continue;
    }
    EXPECT_EQ(items[i].clipMin, Vec2(100, 100));
    EXPECT_EQ(items[i].clipMax, Vec2(500, 200));
  }

  view->GetComponent<RectMask2D>()->SetEnabled(false);
  inner->GetComponent<RectMask2D>()->SetEnabled(false);
  items.clear();
  ui->BuildDrawList(items);
  for (const UiDrawItem& item : items) EXPECT_FALSE(item.clipped);
}

TEST_F(MaskAndScrollTest, TapsOutsideTheMaskDoNotReachClippedChildren) {
  Click({150, 150});  // item 0, inside the viewport
  Click({650, 150});  // where item 5 lies, but outside the viewport
  Click({450, 250});  // above the viewport
  EXPECT_EQ(clicks, (std::vector<std::string>{"Item0", "Behind", "Behind"}));

  view->GetComponent<RectMask2D>()->SetEnabled(false);
  Click({650, 150});
  EXPECT_EQ(clicks.back(), "Item5") << "without the mask the child takes the tap";
}

TEST_F(MaskAndScrollTest, ADragMovesTheStripClicksNothingAndGlidesOnAfterTheRelease) {
  DragHeld({450, 150}, {250, 150}, 10);
  EXPECT_NEAR(ContentX(), -200, 1e-3f) << "the strip follows the pointer";
  EXPECT_TRUE(scroll->dragging());
  ReleaseAt({250, 150});
  EXPECT_TRUE(clicks.empty()) << "a drag presses no button";
  EXPECT_FALSE(scroll->dragging());

  const float released = ContentX();
  const float speed = -scroll->velocity().x;
  EXPECT_GT(speed, 100) << "a quick drag leaves the strip moving";
  world.StepFrames(10);
  EXPECT_LT(ContentX(), released) << "the strip glides on the way it was dragged";
  EXPECT_LT(-scroll->velocity().x, speed) << "and slows down";
  world.StepSeconds(10);
  EXPECT_EQ(scroll->velocity(), Vec2(0, 0)) << "the glide comes to rest";
  EXPECT_GE(ContentX(), -600) << "never past the strip's end";
  const float rest = ContentX();
  world.StepFrames(5);
  EXPECT_EQ(ContentX(), rest);
}

TEST_F(MaskAndScrollTest, DragsStopAtEitherEndOfTheStrip) {
  DragHeld({150, 150}, {450, 150}, 6);  // pulling the start to the right
  EXPECT_EQ(ContentX(), 0) << "no gap before the first button";
  ReleaseAt({450, 150});
  world.StepFrames(30);
  EXPECT_EQ(ContentX(), 0);

  for (int i = 0; i < 4; ++i) {  // four long pulls to the left: 1600 units
    DragHeld({490, 150}, {110, 150}, 4);
    ReleaseAt({110, 150});
  }
  world.StepFrames(60);
  EXPECT_NEAR(ContentX(), -600, 1e-3f) << "the last button ends at the viewport's right edge";
  EXPECT_TRUE(clicks.empty());
}

TEST_F(MaskAndScrollTest, ATouchDragScrollsAndAShortWobbleStillTaps) {
  Touch(InputEvent::Type::TouchDown, {450, 150}, 0);
  Touch(InputEvent::Type::TouchMove, {400, 150}, 1);
  Touch(InputEvent::Type::TouchMove, {350, 152}, 2);
  Touch(InputEvent::Type::TouchUp, {350, 152}, 3);
  world.StepFrames(5);
  EXPECT_LE(ContentX(), -100);
  EXPECT_TRUE(clicks.empty());

  scroll->inertia = false;
  const float before = ContentX();
  // A finger that shifts less than the drag threshold is still a tap.
  Touch(InputEvent::Type::TouchDown, {150, 150}, 0);
  Touch(InputEvent::Type::TouchMove, {155, 153}, 1);
  Touch(InputEvent::Type::TouchUp, {155, 153}, 2);
  world.StepFrames(4);
  EXPECT_EQ(ContentX(), before);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_NE(clicks[0], "Behind");
}

TEST_F(MaskAndScrollTest, TheWheelStepsTheStripUnderTheMouseWithinItsEnds) {
  struct Step {
    Vec2 notches, at;
    float expected;
  };
  const Step steps[] = {
      {{0, -1}, {300, 150}, -60},  // turning toward the user shows what follows
      {{0, -2}, {300, 150}, -180},  {{0, -1}, {800, 150}, -180},  // the mouse is not over the strip
      {{1, 0}, {300, 150}, -120},                                 // a sideways wheel moves it too
      {{0, 5}, {300, 150}, 0},                                    // stops at the start
      {{0, -20}, {300, 150}, -600},                               // and at the end
  };
  for (const Step& s : steps) {
    Wheel(s.notches, s.at);
    EXPECT_NEAR(ContentX(), s.expected, 1e-3f) << s.notches.x << "," << s.notches.y;
  }
}

TEST_F(MaskAndScrollTest, AStripShorterThanItsViewportStaysAtTheStart) {
  Rect(content)->sizeDelta = {250, 100};
  Rect(content)->anchoredPosition = {-80, 0};
  world.StepFrames(1);
  EXPECT_EQ(ContentX(), 0);
  Wheel({0, -3}, {200, 150});
  EXPECT_EQ(ContentX(), 0);
}

}  // namespace
