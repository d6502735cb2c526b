// Integer parameters select authored tweens.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

// Checks how an Animator turns integer parameter values into tweens on a panel's position, scale
// and alpha. The fixture tests choose a state with SetInteger, let world.StepFrames advance time
// in fixed steps and then read the property the tween wrote. A separate parameterised suite needs
// no world: it calls Evaluate on one tween to pin down how delay and wrapping map a time to a
// value.
AnimatorTween Tween(TweenProperty p, Vec3 from, Vec3 to, float duration,
                    TweenWrap wrap = TweenWrap::Once) {
  AnimatorTween t;
  t.property = p;
  t.from = from;
  t.to = to;
  t.duration = duration;
  t.wrap = wrap;
  return t;
}

class AnimatorTest : public UiFixture {
 protected:
  void SetUp() override {
    // At 0.1 s a frame, five frames bring a one-second tween to its half; the expected values
    // below depend on this.
    world.frameTime = 0.1f;
    Canvas* canvas = MakeCanvas();
    panel = MakeRect("MenuPanel", canvas->gameObject(), {});
    animator = panel->AddComponent<Animator>();
    // AnimState is not declared here although a state below uses it; SetInteger also accepts a
    // name that is not in this list.
    animator->parameters = {{"State", 0}};
    animator->states = {
        {"State", 0, {Tween(TweenProperty::Position, {0, 0, 0}, {0, 0, 0}, 0)}},
        {"State", 1, {Tween(TweenProperty::Position, {0, 0, 0}, {100, 0, 0}, 1)}},
        {"State", -1, {Tween(TweenProperty::Scale, {1, 1, 1}, {0, 0, 1}, 0.5f)}},
        {"AnimState", 2, {Tween(TweenProperty::Alpha, {1, 0, 0}, {0, 0, 0}, 1)}},
    };
  }
  RectTransform* rect() { return Rect(panel); }

  SceneObject* panel = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParameterValueSelectsItsTween) {
  animator->SetInteger("State", 1);
  EXPECT_EQ(animator->GetInteger("State"), 1);
  ASSERT_NE(animator->PlayingState("State"), nullptr);
  EXPECT_EQ(animator->PlayingState("State")->value, 1);
  world.StepFrames(5);
  EXPECT_NEAR(rect()->anchoredPosition.x, 50, 1e-3);
  world.StepFrames(10);
  EXPECT_NEAR(rect()->anchoredPosition.x, 100, 1e-3) << "a one-shot tween stops at its end";

  animator->SetInteger("State", -1);
  world.StepFrames(5);
  EXPECT_NEAR(panel->transform()->localScale().x, 0, 1e-3);
  EXPECT_NEAR(rect()->anchoredPosition.x, 100, 1e-3) << "the other state's property stays";
}

TEST_F(AnimatorTest, SettingTheSameValueDoesNotRestart) {
  animator->SetInteger("State", 1);
  world.StepFrames(5);
  // Going on gives 0.6 of 100 after the next frame; a restart would leave x at 10.
  animator->SetInteger("State", 1);
  world.StepFrames(1);
  EXPECT_NEAR(rect()->anchoredPosition.x, 60, 1e-3);
}

TEST_F(AnimatorTest, FinishedTweensLeaveThePropertyToTheGame) {
  animator->SetInteger("State", 1);
  world.StepFrames(12);
  // Twelve frames are 1.2 s, past the tween's one second, so a value written now must survive the
  // next step.
  rect()->anchoredPosition.x = -10;
  world.StepFrames(1);
  EXPECT_EQ(rect()->anchoredPosition.x, -10);
}

TEST_F(AnimatorTest, AlphaActsThroughTheCanvasGroupOrTheImage) {
  auto* image = panel->AddComponent<Image>();
  // An alpha tween carries its value in x, here from 1 to 0.
  animator->SetInteger("AnimState", 2);
  world.StepFrames(5);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-3);

  auto* group = panel->AddComponent<CanvasGroup>();
  // No state exists for AnimState 0. Going through it makes the following 2 a change again, as
  // repeating a value would not restart the fade.
  animator->SetInteger("AnimState", 0);
  animator->SetInteger("AnimState", 2);
  world.StepFrames(8);
  EXPECT_NEAR(group->alpha, 0.2f, 1e-3);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-3) << "the group takes the fade, not the image";
}

TEST_F(AnimatorTest, ReactivatingRestartsTheCurrentStates) {
  animator->SetInteger("State", 1);
  world.StepFrames(12);
  panel->SetActive(false);
  panel->SetActive(true);
  // No frame has run since SetActive(true), so the start value must be written by the activation
  // itself.
  EXPECT_NEAR(rect()->anchoredPosition.x, 0, 1e-3);
  world.StepFrames(5);
  EXPECT_NEAR(rect()->anchoredPosition.x, 50, 1e-3);
}

TEST_F(AnimatorTest, ValuesWithoutAStateAndUnknownParameters) {
  // The value is accepted although no state matches it, so PlayingState may return null after a
  // valid SetInteger.
  animator->SetInteger("State", 7);
  EXPECT_EQ(animator->PlayingState("State"), nullptr);
  EXPECT_EQ(animator->GetInteger("Missing"), 0);
  animator->SetInteger("Missing", 3);
  EXPECT_EQ(animator->GetInteger("Missing"), 3);
}

struct WrapCase {
  const char* name;
  TweenWrap wrap;
  float time;
  float expected;
};

class TweenWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TweenWrapTest, EvaluatesAfterTheDelay) {
  // The value runs from 0 to 10 in two seconds, after one second of delay.
  AnimatorTween t = Tween(TweenProperty::Position, {0, 0, 0}, {10, 0, 0}, 2, GetParam().wrap);
  t.delay = 1;
  EXPECT_NEAR(t.Evaluate(GetParam().time).x, GetParam().expected, 1e-4);
}

// The delay comes off first. Loop at 3.5 is 2.5 s in, which wraps to 0.5 of 2 and gives 2.5.
// PingPong at 4.5 is 3.5 s in, so 1.5 s into the way back, which also gives 2.5.
INSTANTIATE_TEST_SUITE_P(
    Wraps, TweenWrapTest,
    ::testing::Values(WrapCase{"BeforeDelay", TweenWrap::Once, 0.5f, 0},
                      WrapCase{"OnceMiddle", TweenWrap::Once, 2, 5},
                      WrapCase{"OnceAfter", TweenWrap::Once, 9, 10},
                      WrapCase{"LoopWraps", TweenWrap::Loop, 3.5f, 2.5f},
                      WrapCase{"PingPongReturns", TweenWrap::PingPong, 4.5f, 2.5f},
                      WrapCase{"PingPongOut", TweenWrap::PingPong, 2.5f, 7.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
