// The pilots of an autoplayed round: the newcomer sees only the screen,
// reacts a quarter of a second late, strikes at most twice a second and
// plays through touches on the stick and taps on the attack control; the
// idle pilot touches nothing once the round is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Json.h"
#include "engine/runtime/LaunchRequests.h"
#include "engine/ui/Button.h"
#include "game/flow/Autoplay.h"
#include "game/flow/InterfaceTap.h"
#include "game/flow/NovicePilot.h"
#include "game/flow/ScreenView.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"

namespace {

using engine::Vec2;
// Time between two pictures fed to the pilot. The tests advance `view.seconds` by this step
// themselves, so the pilot's delays are measured on the pictures' own clock.
constexpr float kFrame = 1.0f / 60;
// The stick pictured at the left of a 1280 x 720 screen; rulers are 36 px.
const Vec2 kStick{200, 250};

// The ring has the same size for one knife as for twenty. Two pictures with a fighter at the same
// spot therefore differ in its knife count alone, and that is what the bigger and smaller ring
// cases turn on.
ScreenView::Fighter FighterAt(Vec2 at, int knives) {
  ScreenView::Fighter f;
  f.body = f.ball = at;
  f.knives = knives;
  f.ring = knives > 0 ? 40.0f : 0.0f;
  return f;
}

// A screen with the player at its middle carrying `knives`.
ScreenView Screen(float seconds, int knives = 5) {
  // The stick's picture and its base are the same point, so the offset that Push measures from
  // kStick is the real deflection.
  ScreenView view;
  view.seconds = seconds;
  view.screen = {1280, 720};
  view.self = FighterAt({640, 360}, knives);
  view.stickPicture = kStick;
  view.stickBase = kStick;
  return view;
}

// Where the thumb pushes the stick, as a direction from its base.
Vec2 Push(const NovicePilot::Hands& hands) {
  // The length is normalized away, so the tests compare headings and not how far the stick is
  // pushed. A lifted thumb gives the zero vector, which no heading equals.
  return hands.thumb ? engine::math::Normalized(*hands.thumb - kStick) : Vec2(0, 0);
}

// Positions are screen pixels around a player at (640, 360) who carries 5 knives. The push uses
// the same axes: a knife at (640, 560) is reached by pushing (0, 1).
struct PlanCase {
  const char* name;
  std::vector<ScreenView::Fighter> others;
  std::vector<Vec2> knives;
  Vec2 push;  // the direction it steers, zero when the thumb is up
  bool strikes;
};

class NovicePlan : public ::testing::TestWithParam<PlanCase> {};

// The same picture for a second: what it does once it has reacted.
TEST_P(NovicePlan, FollowsWhatTheScreenShows) {
  NovicePilot pilot;
  NovicePilot::Hands hands;
  bool struck = false;
  // Sixty identical pictures last well past the reaction delay, so the hands left over from the
  // final frame show the settled decision.
  for (float s = 0; s < 1; s += kFrame) {
    ScreenView view = Screen(s);
    view.others = GetParam().others;
    view.knives = GetParam().knives;
    hands = pilot.Look(view);
    // An attack is raised on single frames with a gap between them, so it is collected over the
    // whole second; the last frame alone could fall inside a gap.
    struck |= hands.attack;
  }
  const Vec2 push = Push(hands);
  EXPECT_NEAR(push.x, GetParam().push.x, 0.05f);
  EXPECT_NEAR(push.y, GetParam().push.y, 0.05f);
  EXPECT_EQ(struck, GetParam().strikes);
}

// The knife at 200 px beats the one at 300 px. A ring of 5 against the player's own 5 already
// counts as a threat. A weaker fighter 200 px away is struck, while one at 36 * 10 = 360 px is
// only chased. With prey and a loose knife both 200 px away on opposite sides, the pilot goes for
// the prey.
INSTANTIATE_TEST_SUITE_P(
    Pilots, NovicePlan,
    ::testing::Values(
        PlanCase{"GathersTheNearestLooseKnife", {}, {{640, 560}, {340, 360}}, {0, 1}, false},
        PlanCase{"RunsFromABiggerRing", {FighterAt({840, 360}, 20)}, {{840, 560}}, {-1, 0}, false},
        PlanCase{"RunsFromARingAsBigAsItsOwn", {FighterAt({640, 160}, 5)}, {}, {0, 1}, false},
        PlanCase{"GoesForASmallerRingAndStrikesItClose",
                 {FighterAt({840, 360}, 1)},
                 {{640, 560}},
                 {1, 0},
                 true},
        PlanCase{"ChasesASmallerRingFartherOffWithoutStriking",
                 {FighterAt({640 + 36 * 10, 360}, 1)},
                 {},
                 {1, 0},
                 false},
        PlanCase{"TakesAnUnarmedFighterForPreyNotAThreat",
                 {FighterAt({840, 360}, 0)},
                 {{440, 360}},
                 {1, 0},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NovicePilot, ReactsToWhatItSawAQuarterOfASecondAgo) {
  NovicePilot pilot;
  const ScreenView::Fighter threat = FighterAt({840, 360}, 30);
  // A negative `turned` means the pilot has not run yet. It also keeps the loop going, so the
  // first frame with a leftward push is the one recorded.
  float appeared = 1.0f, turned = -1;
  for (float s = 0; s < 2 && turned < 0; s += kFrame) {
    ScreenView view = Screen(s);
    view.knives = {{900, 360}};  // a knife to the right draws it that way
    if (s >= appeared) view.others = {threat};
    if (Push(pilot.Look(view)).x < 0) turned = s;
  }
  ASSERT_GE(turned, 0) << "it never ran from the bigger ring";
  // The small allowance covers rounding in `s`, which is summed frame by frame. The upper bound
  // leaves two frames, since the pilot can only answer on a picture it is given.
  EXPECT_GE(turned - appeared, NovicePilot::kReaction - 1e-4f);
  EXPECT_LT(turned - appeared, NovicePilot::kReaction + 2 * kFrame);
}

TEST(NovicePilot, StrikesAtMostTwiceASecond) {
  NovicePilot pilot;
  std::vector<float> strikes;
  for (float s = 0; s < 5; s += kFrame) {
    ScreenView view = Screen(s);
    // The prey stands 60 px away, less than two rulers, and never moves, so the gap between
    // strikes is the one thing that limits their number.
    view.others = {FighterAt({700, 360}, 1)};
    if (pilot.Look(view).attack) strikes.push_back(s);
  }
  ASSERT_GE(strikes.size(), 8u) << "a smaller ring in reach is struck again and again";
  // With a first strike after a quarter of a second and half a second between strikes, the last of
  // ten falls at 4.75 s. The lower bound of eight allows for gaps stretched to whole frames.
  EXPECT_LE(strikes.size(), 10u);
  for (size_t i = 1; i < strikes.size(); ++i)
    EXPECT_GE(strikes[i] - strikes[i - 1], NovicePilot::kAttackGap - 1e-4f) << i;
}

TEST(NovicePilot, LiftsItsThumbWhenItsFighterIsNotOnTheScreen) {
  NovicePilot pilot;
  NovicePilot::Hands hands;
  for (float s = 0; s < 1; s += kFrame) {
    ScreenView view = Screen(s);
    view.knives = {{900, 360}};
    // The knife stays in the picture, so the lifted thumb comes from the missing fighter and not
    // from having nowhere to go. The remaining half second outlasts the reaction delay.
    if (s > 0.5f) view.self.reset();
    hands = pilot.Look(view);
  }
  EXPECT_FALSE(hands.thumb);
  EXPECT_FALSE(hands.attack);
}

// Whole rounds on the real content.
engine::RuntimeOptions PilotOptions(const std::string& pilot) {
  // One autoplayed round with a report: the tests wait for `finished()` and then read a single
  // report line, so both settings are needed.
  engine::RuntimeOptions options = TestWorld::DefaultOptions();
  options.launch.autoplay = true;
  options.launch.rounds = 1;
  options.launch.map = "0";
  options.launch.report = true;
  options.launch.pilot = pilot;
  return options;
}

class PilotedRound : public GameSceneTest {
 protected:
  explicit PilotedRound(const std::string& pilot) : GameSceneTest(PilotOptions(pilot)) {}
  engine::LaunchRequests& requests() { return *t.world().Service<engine::LaunchRequests>(); }
  engine::InputState& input() { return *t.world().Service<engine::InputState>(); }
  // Reads the click count of the very button that InterfaceTap finds for the pilot, so a tap that
  // misses the control does not show up here.
  uint32_t AttackClicks() {
    return InterfaceTap::Find(*manager, Autoplay::kAttackControl)
        ->GetComponent<engine::Button>()
        ->clickCount();
  }
  // Hit points are checked besides the state, so that frames with a dead player are not counted as
  // play.
  bool Playing() const {
    return manager->gameState == GameManager_0::GameState::Gaming &&
           manager->playerController->Hp > 0;
  }
  // Gives the parsed report when exactly one line was written. Otherwise a default value comes
  // back, which lacks the fields the tests look up.
  engine::Json::Value Line() {
    std::vector<std::string> lines = requests().TakeReportLines();
    engine::Json::Value line;
    std::string error;
    if (lines.size() == 1) engine::Json::Parse(lines[0], line, error);
    return line;
  }
};

class NoviceRound : public PilotedRound {
 protected:
  NoviceRound() : PilotedRound("novice") {}
};

TEST_F(NoviceRound, SteersByTouchesOnTheStickAndAttacksByTapsOnItsControl) {
  PlayerController* player = manager->playerController;
  int framesPlayed = 0, framesThumbDown = 0, framesSteering = 0, attacks = 0;
  bool strayTouch = false;
  manager->publicController->UnitsEvent.Add(
      [&](const std::string& name, UnitController* a, UnitController*) {
        attacks += name == "Attack" && a == player;
      });
  // The predicate doubles as the per-frame probe: it tallies what this frame shows before telling
  // whether the run is over. The limit is 12000 frames, 200 seconds of play.
  ASSERT_TRUE(t.Until(
      [&] {
        if (Playing() && player->canControll) {
          ++framesPlayed;
          for (const engine::Touch& touch : input().touches()) {
            framesThumbDown += touch.fingerId == Autoplay::kThumb;
            strayTouch |=
                touch.fingerId != Autoplay::kThumb && touch.fingerId != InterfaceTap::kFinger;
          }
          framesSteering += player->isMoveTouch;
        }
        return requests().finished();
      },
      200 * 60));
  EXPECT_EQ(requests().failure(), "");
  ASSERT_GT(framesPlayed, 60);
  EXPECT_GT(framesThumbDown, framesPlayed / 2) << "the thumb stays on the stick";
  EXPECT_GT(framesSteering, framesPlayed / 2) << "and the game reads it as steering";
  EXPECT_FALSE(strayTouch);
  // Whether this seeded round brings a smaller ring into reach is play's
  // business; every attack it makes is a tap that clicks the control.
  EXPECT_GE(AttackClicks(), static_cast<uint32_t>(attacks))
      << "its attacks are taps that click the attack control";
  const engine::Json::Value line = Line();
  EXPECT_EQ(line["pilot"], "novice");
  const double control = line["control_seconds"].get<double>();
  // The frames counted here must match the pilot's own account: 600 frames are 10 seconds, and the
  // tolerance of 0.1 is six frames.
  EXPECT_NEAR(control, framesPlayed / 60.0, 0.1);
  EXPECT_LE(control, line["game_seconds"].get<double>());
}

// What the newcomer is shown is the camera's picture: a fighter out of it,
// or a knife on a ring, is not there.
TEST_F(NoviceRound, SeesOnlyWhatTheCameraShows) {
  ASSERT_TRUE(t.Until([&] { return Playing() && manager->GamingTime > 1; }, 600));
  UnitController* enemy = manager->UnitRank.front();
  ASSERT_NE(enemy, manager->playerController);
  // Takes a new view of the scene as it stands. No frame is stepped between the counts, so the
  // other fighters stay put and a difference comes from the moved enemy alone.
  const auto count = [&] { return ScreenView::Of(*manager, 0).others.size(); };
  const size_t before = count();
  enemy->transform()->SetPosition(manager->playerController->position() + engine::Vec3(3, 0, 0));
  const size_t near = count();
  enemy->transform()->SetPosition(manager->playerController->position() + engine::Vec3(200, 0, 0));
  EXPECT_EQ(count(), near - 1) << "a fighter off the picture is not seen";
  // The enemy may have been in the picture before it was moved, so `near` can equal `before`.
  EXPECT_GE(near, std::max<size_t>(before, 1));
  const ScreenView view = ScreenView::Of(*manager, 0);
  ASSERT_TRUE(view.self);
  for (const ScreenView::Fighter& f : view.others) {
    EXPECT_TRUE(f.body.x >= 0 && f.body.x <= view.screen.x && f.body.y >= 0 &&
                f.body.y <= view.screen.y);
  }
  size_t loose = 0;
  for (const CollectionController* knife : CollectionController::AllActiveCollection)
    loose += knife->Keeper == nullptr;
  // Loose knives outside the picture are left out of the view, hence an upper bound and not
  // equality.
  EXPECT_LE(view.knives.size(), loose) << "only loose knives lie on the ground";
  EXPECT_EQ(view.self->knives, manager->playerController->KnifeCount());
}

class IdleRound : public PilotedRound {
 protected:
  IdleRound() : PilotedRound("idle") {}
};

TEST_F(IdleRound, TouchesNothingOnceTheRoundIsOn) {
  PlayerController* player = manager->playerController;
  int framesPlayed = 0;
  bool touched = false, steered = false, attacked = false;
  ASSERT_TRUE(t.Until(
      [&] {
        // The first tenth of a second is not judged, so input belonging to the start of the round
        // is not held against the pilot.
        if (Playing() && manager->GamingTime > 0.1f) {
          ++framesPlayed;
          touched |= input().touchCount() > 0 || input().GetMouseButton(0);
          steered |= player->isMoveTouch;
          attacked |= player->isAttack;
        }
        return requests().finished();
      },
      200 * 60));
  EXPECT_EQ(requests().failure(), "");
  // Without enough played frames the three flags below would be false for want of anything
  // observed.
  ASSERT_GT(framesPlayed, 60);
  EXPECT_FALSE(touched);
  EXPECT_FALSE(steered);
  EXPECT_FALSE(attacked);
  EXPECT_EQ(AttackClicks(), 0u);
  const engine::Json::Value line = Line();
  EXPECT_EQ(line["pilot"], "idle");
  EXPECT_GT(line["control_seconds"].get<double>(), 1.0) << "it had control, and used none";
}

}  // namespace
