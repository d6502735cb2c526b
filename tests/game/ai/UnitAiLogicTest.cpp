/*
 * Drives the AI's per-frame decisions: which state is drawn, how long it lasts, whom it goes for
 * and when it strikes. A typical test puts a state and a remaining time into the record, places
 * fighters or knives, calls Think once per frame and reads back the record and the fighter. With
 * no time left, Think draws a state from the rate table, lets a queued state override it and plays
 * the result in the same frame. The probe tests also step the world, because the look ahead needs
 * colliders that physics knows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "game/GameComponents.h"
#include "game/ai/AiUnit.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/CollectionController.h"
#include "game/units/UnitController.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec3;

// One AI fighter among hand-placed rivals, its decisions called directly
// frame by frame; no ball, no physics and no ray probe.
struct AiFixture : ::testing::Test {
  TestWorld tw{RegisterGameComponents};
  GameManager_0* manager = nullptr;
  UnitController* self = nullptr;
  std::unique_ptr<AiUnit> record;

  void SetUp() override {
    // The player data is one shared instance that outlives a test. It is reset before and after,
    // so that a rank set by one test cannot change the aim in another.
    PlayerData_0::ResetInstance();
    engine::SceneObject* hub = tw.CreateObject("GameManager");
    hub->SetActive(false);  // the manager's own start-up plays no part here
    manager = hub->AddComponent<GameManager_0>();
    self = Fighter("Self", {0, 0, 0});
    record = std::make_unique<AiUnit>(self);
    record->isOpenRay = false;
    SetFrameTime(0.02f);
  }
  void TearDown() override { PlayerData_0::ResetInstance(); }

  // Only deltaTime follows the argument. The physics step stays at 0.02, so a state timed by
  // frames can be told from one timed by physics steps.
  void SetFrameTime(float seconds) {
    tw.world().time().deltaTime = seconds;
    tw.world().time().fixedDeltaTime = 0.02f;
  }

  // No team and the empty team are different things: std::nullopt marks a fighter without a team,
  // while "" is a team its members share.
  UnitController* Fighter(const std::string& name, Vec3 at,
                          std::optional<std::string> team = std::nullopt) {
    auto* fighter = tw.CreateObject(name)->AddComponent<UnitController>();
    fighter->transform()->SetPosition(at);
    fighter->Team = team;
    return fighter;
  }

  // Joints decide how far the fighter reaches, knives whether it is armed and strong enough to
  // charge. Both are appended, so a second call adds to the first unless the lists are cleared.
  void Arm(UnitController* fighter, int knives, int joints) {
    for (int i = 0; i < joints; ++i)
      fighter->Joints.push_back(tw.CreateObject("Joint", fighter->gameObject()));
    for (int i = 0; i < knives; ++i)
      fighter->Collections.push_back(
          tw.CreateObject("Knife")->AddComponent<CollectionController>());
  }

  // A table with one entry makes the draw certain, whatever the random source returns.
  void OnlyRate(const std::string& name) { record->SetRates({NumberPack(name, 1, 0)}); }
  void Think() { manager->UnitAiLogic(*record, {}); }
};

TEST_F(AiFixture, ChaserWithoutRivalsDrawsANewStateNextFrame) {
  struct Case {
    const char* what;
    std::optional<std::string> selfTeam, firstTeam, secondTeam;
    bool hasRival;
  };
  const std::nullopt_t none = std::nullopt;
  const Case cases[] = {
      {"everyone on one team", "Red", "Red", "Red", false},
      {"nobody on a team", none, none, none, false},
      {"everyone on the empty team", "", "", "", false},
      {"one fighter of another team", "Red", "Red", "Blue", true},
      // Brawl enemies are on the empty team, the player on none: an enemy
      // passes the nearer enemy by and chases the player.
      {"a brawl enemy and the player", "", "", none, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    self->Team = c.selfTeam;
    UnitController* first = Fighter("First", {30, 0, 0}, c.firstTeam);
    UnitController* second = Fighter("Second", {0, 40, 0}, c.secondTeam);
    record->Target = nullptr;
    // A state queued in the previous case would override the draw checked below. The queue is
    // emptied with a function that does nothing.
    record->NextState = [] {};
    record->State = "Follow";
    record->ActionTime = 5;
    OnlyRate("Idle");

    Think();
    EXPECT_EQ(manager->unit, self);
    // First is nearer, at 30, but shares the team, so the chase must pick Second at 40 straight
    // up. Without a rival the time runs out in this frame and the next Think draws Idle.
    if (c.hasRival) {
      EXPECT_EQ(record->Target, second->gameObject());
      EXPECT_FLOAT_EQ(record->ActionTime, 5 - 0.02f);
      EXPECT_NEAR(self->Diraction.y, 1, 1e-5f) << "heads for the rival";
    } else {
      EXPECT_EQ(record->Target, nullptr);
      EXPECT_LE(record->ActionTime, 0);
    }
    Think();
    EXPECT_EQ(record->State, c.hasRival ? "Follow" : "Idle");
    first->gameObject()->SetActive(false);
    // Fighters of a finished case stay in the world, and at zero health they no longer count as
    // rivals for the next one.
    first->Hp = second->Hp = 0;
  }
}

TEST_F(AiFixture, DeadGrudgeEndsTheChaseScanAndIsForgotten) {
  UnitController* dead = Fighter("Dead", {5, 0, 0}, "Blue");
  UnitController* alive = Fighter("Alive", {9, 0, 0}, "Blue");
  dead->Hp = 0;
  self->Team = "Red";
  record->EnmityUnits = {dead, alive};
  record->State = "Follow";
  record->ActionTime = 5;
  Think();
  EXPECT_EQ(record->EnmityUnits, std::vector<UnitController*>{alive});
  EXPECT_EQ(record->Target, nullptr) << "the scan stopped at the dead entry";
  // The chase without a target has used up its time. Without this new value the next Think would
  // draw another state instead of scanning the grudges again.
  record->ActionTime = 5;
  Think();
  EXPECT_EQ(record->Target, alive->gameObject());
}

TEST_F(AiFixture, FleeingFighterRestsOnceHalfASecondHasPassed) {
  // Frame times chosen so that no sum lands on 0.5 itself.
  struct Case {
    float frameTime;
    int framesFleeing;
  };
  const Case cases[] = {{0.03f, 16}, {0.07f, 7}, {0.2f, 2}};
  Fighter("Chaser", {3, 0, 0}, "Blue");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameTime);
    SetFrameTime(c.frameTime);
    OnlyRate("Escape");
    // No time left forces a draw in the first Think, which also counts that frame, hence frame
    // times frameTime in the check.
    record->ActionTime = 0;
    for (int frame = 1; frame <= c.framesFleeing; ++frame) {
      Think();
      ASSERT_EQ(record->State, "Escape") << "frame " << frame;
      EXPECT_NEAR(record->ActionTime, frame * c.frameTime, 1e-4f);
      EXPECT_NEAR(self->Diraction.x, -1, 1e-5f) << "runs straight away from the chaser";
    }
    Think();
    EXPECT_EQ(record->State, "Idle");
    EXPECT_GE(record->ActionTime, 1.5f);
    EXPECT_LE(record->ActionTime, 2.0f);
  }
}

TEST_F(AiFixture, FighterTouchingAWallTurnsToChase) {
  struct Case {
    const char* state;
    bool touchWall, keepTouchWall;
    const char* expected;
  };
  // Either contact flag is enough. No rival exists here, and a chase played at once would give up,
  // so the 1 to 4 seconds still left show that the new state is first played in the next frame.
  const Case cases[] = {
      {"Walk", true, false, "Follow"},
      {"Walk", false, true, "Follow"},
      {"Walk", false, false, "Walk"},
      {"Collecting", true, false, "Follow"},
      {"Collecting", false, false, "Collecting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + (c.touchWall ? " touching" : "") +
                 (c.keepTouchWall ? " keeping" : ""));
    self->TouchWall = c.touchWall;
    self->KeepTouchWall = c.keepTouchWall;
    record->State = c.state;
    record->ActionTime = 5;
    record->AiDiraction = {1, 0, 0};
    Think();
    EXPECT_EQ(record->State, c.expected);
    if (std::string(c.expected) == "Follow") {
      EXPECT_GE(record->ActionTime, 1.0f);
      EXPECT_LE(record->ActionTime, 4.0f);
    } else {
      EXPECT_FLOAT_EQ(record->ActionTime, 5 - 0.02f) << "one physics step used";
    }
  }
}

TEST_F(AiFixture, PowerfulFighterChargesAnyoneWithinReach) {
  struct Case {
    const char* what;
    int knives, joints;
    float distance;
    bool charges;
  };
  // A charge needs at least four knives and a rival both within the scan and within reach. The
  // scan takes 11.5 but not 13; with eight joints the reach is 7, so a ball at 10 is seen but left
  // alone.
  const Case cases[] = {
      {"four knives, reach 15, ball at 10", 4, 16, 10, true},
      {"four knives, reach 15, ball at 11.5", 4, 16, 11.5f, true},
      {"three knives only", 3, 16, 10, false},
      {"ball beyond the scan at 13", 4, 16, 13, false},
      {"ball within the scan but out of reach 7", 4, 8, 10, false},
  };
  PlayerData_0::Instance().data.RankingNumber = 55;  // aims without error
  self->Hp = 0;                                      // each row brings its own fighter
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitController* fighter = Fighter("Armed", {0, 0, 0});
    fighter->Length = 1;
    Arm(fighter, c.knives, c.joints);
    record->ReSetUnit(fighter);
    // Set again after the record takes a new fighter, so that no ray probe joins in.
    record->isOpenRay = false;
    // (0.6, 0.8) has length 1, so distance 10 puts the rival at (6, 8), and the expected aim is
    // that same pair.
    UnitController* rival = Fighter("Rival", {c.distance * 0.6f, c.distance * 0.8f, 0}, "Blue");
    record->isPowerfulMode = true;
    record->State = "TrueFollow";
    record->ActionTime = 5;
    Think();
    if (c.charges) {
      EXPECT_EQ(record->State, "Attack");
      EXPECT_TRUE(fighter->isAttack);
      EXPECT_NEAR(record->AiDiraction.x, 0.6f, 1e-4f);
      EXPECT_NEAR(record->AiDiraction.y, 0.8f, 1e-4f);
      EXPECT_EQ(record->ActionTime, 0) << "a new state is drawn next frame";
    } else {
      EXPECT_EQ(record->State, "TrueFollow");
      EXPECT_FALSE(fighter->isAttack);
      EXPECT_EQ(record->ActionTime, 5);
    }
    // Both fighters of this row are put out of play, or they would be targets in the next.
    fighter->Hp = rival->Hp = 0;
  }
}

TEST_F(AiFixture, PowerfulModeChanceIsOutOfSeventy) {
  OnlyRate("TrueFollow");
  struct Case {
    int32_t rate;
    int expectedPowerful;  // of the 70 possible draws
  };
  for (Case c : {Case{0, 0}, Case{35, 35}, Case{70, 70}, Case{90, 70}}) {
    record->SetPowerfulModeRate(c.rate);
    int powerful = 0;
    // Taking r through 0 to 69 meets every outcome of a draw out of seventy once, so the count of
    // powerful results equals the rate: 35 gives 35, and 90 is capped at 70.
    for (uint32_t r = 0; r < 70; ++r) {
      tw.world().random().SetSourceForTesting([r] { return r; });
      // The mode is settled when a state is drawn, so each pass needs the time used up. The fixed
      // source serves that draw as well, but with a single name its result cannot vary.
      record->ActionTime = 0;
      Think();
      powerful += record->isPowerfulMode;
    }
    EXPECT_EQ(powerful, c.expectedPowerful) << "rate " << c.rate;
  }
}

// The table still draws Walk in both frames; the queued state is applied after the first draw and
// is then used up.
TEST_F(AiFixture, QueuedStateOverridesTheDraw) {
  OnlyRate("Walk");
  record->SetNextState("TrueFollow");
  record->ActionTime = 0;
  Think();
  EXPECT_EQ(record->State, "TrueFollow");
  record->ActionTime = 0;
  Think();
  EXPECT_EQ(record->State, "Walk") << "the queue runs once";
}

TEST_F(AiFixture, DrawnStateSetsItsOwnDuration) {
  struct Case {
    const char* state;
    float low, high;
  };
  const Case cases[] = {{"WalkRound", 0.8f, 1.7f},
                        {"Follow", 6, 8},
                        {"AttackWalk", 1, 1.8f},
                        {"AttackContinuity", 0.8f, 1.6f},
                        {"TrueFollow", 1, 6}};
  // These two raw values give the lower and the upper end of a drawn duration.
  for (uint32_t raw : {0u, 0x7FFFFFu}) {
    tw.world().random().SetSourceForTesting([raw] { return raw; });
    for (const Case& c : cases) {
      OnlyRate(c.state);
      record->ActionTime = 0;
      record->Target = nullptr;
      Think();
      ASSERT_EQ(record->State, c.state);
      // Follow without a rival gives up within the same frame.
      if (std::string(c.state) == "Follow") continue;
      // The new state is played at once and takes its first 0.02 off: WalkRound drawn at 0.8 shows
      // 0.78. TrueFollow takes nothing off, so its drawn time is still whole.
      const float used = std::string(c.state) == "TrueFollow" ? 0 : 0.02f;
      EXPECT_FLOAT_EQ(record->ActionTime + used, raw == 0 ? c.low : c.high) << c.state;
    }
  }
}

// A name that matches no state stops the fighter and leaves no time, so the next frame draws
// again. The fighter is set moving first, otherwise the stop could not be seen.
TEST_F(AiFixture, UnknownStateRestsAndRedraws) {
  OnlyRate("Daydream");
  self->Move({1, 0, 0});
  ASSERT_TRUE(self->isMove);
  record->ActionTime = 0;
  Think();
  EXPECT_EQ(record->State, "Daydream");
  EXPECT_FALSE(self->isMove);
  EXPECT_EQ(record->ActionTime, 0);
}

TEST_F(AiFixture, StrikeAimsWiderAtLowerRanks) {
  struct Case {
    int32_t rank;
    float spread;  // degrees either side
  };
  const Case cases[] = {{1, 44}, {30, 20}, {54, 0}, {55, 0}, {60, 0}};
  // One knife is needed, because this state does not strike with empty hands.
  Arm(self, 1, 0);
  for (const Case& c : cases) {
    PlayerData_0::Instance().data.RankingNumber = c.rank;
    // The lowest and the highest raw draw give both ends of the aim.
    for (auto [raw, sign] : {std::pair{0u, -1.0f}, std::pair{0x7FFFFFu, 1.0f}}) {
      SCOPED_TRACE("rank " + std::to_string(c.rank) + (sign < 0 ? " right" : " left"));
      tw.world().random().SetSourceForTesting([raw = raw] { return raw; });
      self->canAttack = true;
      self->canMove = true;
      // With no rival about, the aim starts from the fighter's own heading. Pointing it along +x
      // lets the angle below be read as the error alone, negative to the right and positive to the
      // left.
      self->Move({1, 0, 0});
      record->State = "Attack";
      record->ActionTime = 5;
      Think();
      const float aimed = engine::math::SignedAngleZ({1, 0, 0}, record->AiDiraction);
      EXPECT_NEAR(aimed, sign * c.spread, 1e-3f);
      EXPECT_EQ(record->RotateTimeLengh, 0) << "turns at once";
      EXPECT_TRUE(self->isAttack);
      EXPECT_EQ(record->ActionTime, 0);
      // Cleared so that the next pass proves a strike of its own.
      self->isAttack = false;
    }
  }
}

// Without knives the state still ends in one frame, but the readiness to attack is not spent.
TEST_F(AiFixture, UnarmedStrikeOnlyTurns) {
  record->State = "Attack";
  record->ActionTime = 5;
  Think();
  EXPECT_FALSE(self->isAttack);
  EXPECT_TRUE(self->canAttack);
  EXPECT_EQ(record->ActionTime, 0);
}

TEST_F(AiFixture, PowerfulSteeredFighterFacesOrAvoidsAnAttacker) {
  struct Case {
    const char* what;
    bool steered;
    float angle;  // of the attacker's ball off the heading
    const char* expected;
  };
  // The angle decides while the fighter is being steered: an attacker near its heading makes it
  // flee, one well to the side makes it stop. A resting fighter turns and strikes at the same 90
  // degrees.
  const Case cases[] = {
      {"steered, attacker 30 degrees off", true, 30, "Escape"},
      {"steered, attacker 90 degrees off", true, 90, "Idle"},
      {"resting, attacker 90 degrees off", false, 90, "Attack"},
  };
  PlayerData_0::Instance().data.RankingNumber = 55;  // aims without error
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitController* attacker =
        Fighter("Attacker", engine::math::RotateZ({10, 0, 0}, c.angle), "Blue");
    attacker->isAttack = true;
    // Heading +x: a fighter's up points against its heading.
    self->transform()->SetUp({-1, 0, 0});
    self->isMove = c.steered;
    self->isAttack = false;
    self->canAttack = true;
    record->isPowerfulMode = true;
    record->State = "TrueFollow";
    record->ActionTime = 0.1f;
    Think();
    // The state is then played in this same frame.
    if (std::string(c.expected) == "Escape") {
      EXPECT_EQ(record->State, "Escape");
      // Escape keeps the 0.1 it found and counts this frame on top, giving 0.12.
      EXPECT_FLOAT_EQ(record->ActionTime, 0.12f);
    } else if (std::string(c.expected) == "Idle") {
      EXPECT_EQ(record->State, "Idle");
      EXPECT_FALSE(self->isMove);
    } else {
      EXPECT_EQ(record->State, "Attack");
      EXPECT_NEAR(engine::math::SignedAngleZ({1, 0, 0}, self->Diraction), c.angle, 1.0f)
          << "turned towards the attacker";
    }
    attacker->Hp = 0;
  }
}

// Think only arranges the strike and sets the time to 0; the strike itself comes due as the world
// is stepped. No Think may run during the wait, since it would draw a new state.
TEST_F(AiFixture, ChaserInReachStrikesAfterADelaySetByDifficulty) {
  engine::SceneObject* hubObject = tw.CreateObject("PublicController");
  manager->publicController = hubObject->AddComponent<PublicController>();
  tw.world().targetFrameRate = 50;
  tw.world().frameTime = 0.02f;
  tw.StepFrames(1);
  struct Case {
    int32_t difficulty;
    int framesBefore;  // frames that pass without the strike
  };
  // (6 - difficulty) x 0.02 s: 0.04 s at difficulty 4, 0.1 s at difficulty 1.
  const Case cases[] = {{4, 1}, {1, 4}};
  Arm(self, 0, 8);  // reach 12
  UnitController* rival = Fighter("Rival", {10, 0, 0}, "Blue");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    manager->GameDifficulty = c.difficulty;
    // The frame time is put back because the previous case stepped the world.
    SetFrameTime(0.02f);
    record->State = "Follow";
    record->ActionTime = 5;
    record->Target = nullptr;
    Think();
    EXPECT_EQ(record->Target, rival->gameObject());
    EXPECT_EQ(record->ActionTime, 0);
    for (int frame = 0; frame < c.framesBefore; ++frame) {
      EXPECT_EQ(record->State, "Follow") << "frame " << frame;
      tw.StepFrames(1);
    }
    tw.StepFrames(1);
    EXPECT_EQ(record->State, "Attack");
    // TrueFollow is the only state in the table, so seeing Walk proves that it came from the queue
    // left by the strike.
    record->ActionTime = 0;
    OnlyRate("TrueFollow");
    Think();
    EXPECT_EQ(record->State, "Walk") << "queued after the strike";
    record->SetRates({});
  }
}

// The nearest two knives are decoys: the one at 2 has a keeper and the one at 1 cannot be gained.
// That leaves 9, 5 and 7. The first frame takes Far, which was created first, and the second moves
// on to Near at 5.
TEST_F(AiFixture, CollectorGoesForTheNearestFreeKnife) {
  auto knifeAt = [&](const char* name, Vec3 at) {
    engine::SceneObject* object = tw.CreateObject(name);
    object->transform()->SetPosition(at);
    return object->AddComponent<CollectionController>();
  };
  CollectionController* far = knifeAt("Far", {9, 0, 0});
  CollectionController* near = knifeAt("Near", {0, 5, 0});
  knifeAt("Middle", {7, 0, 0});
  knifeAt("Carried", {2, 0, 0})->Keeper = Fighter("Keeper", {40, 40, 0});
  knifeAt("Spent", {0, 1, 0})->CanGain = false;
  OnlyRate("Walk");
  record->State = "Collecting";
  record->ActionTime = 5;

  Think();
  EXPECT_EQ(record->Target, far->gameObject()) << "without a target the first free knife is taken";
  EXPECT_NEAR(self->Diraction.x, 1, 1e-5f);
  Think();
  EXPECT_EQ(record->Target, near->gameObject()) << "then every strictly nearer free knife";
  EXPECT_EQ(record->State, "Collecting") << "5 away, but neither drawn nor against a wall";

  near->isTouchWall = true;
  Think();
  EXPECT_EQ(record->State, "Attack") << "a knife against a wall is struck loose";

  record->State = "Collecting";
  record->ActionTime = 5;
  // Holding the target ends the hunt for it. The target is dropped and a new turn lasting 0.8 to 3
  // seconds begins.
  self->Collections.push_back(near);
  Think();
  EXPECT_EQ(record->Target, nullptr) << "picked up";
  EXPECT_GE(record->RotateTimeLengh, 0.8f);
  EXPECT_LE(record->RotateTimeLengh, 3.0f);
}

// The look ahead along the heading, with real colliders: the fighter's body
// touches whatever wall is right in front of it.
struct AiProbe : AiFixture {
  void SetUp() override {
    // The base set-up comes first: it creates the fighter used below and switches the ray off,
    // which the last line here reverses.
    AiFixture::SetUp();
    self->transform()->SetPosition({2, 3, 0});
    self->gameObject()->AddComponent<engine::Rigidbody2D>()->bodyType =
        engine::RigidbodyType2D::Kinematic;
    // A small solid core first, then the wider trigger that meets walls.
    self->gameObject()->AddComponent<engine::CircleCollider2D>()->radius = 0.1f;
    auto* reach = self->gameObject()->AddComponent<engine::CircleCollider2D>();
    reach->radius = 0.5f;
    reach->isTrigger = true;
    self->Diraction = {1, 0, 0};
    record->isOpenRay = true;
  }
  engine::SceneObject* Box(const char* name, Vec3 at, engine::Vec2 size) {
    engine::SceneObject* object = tw.CreateObject(name);
    object->transform()->SetPosition(at);
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    return object;
  }
  CollectionController* KnifeOf(UnitController* keeper, Vec3 at) {
    auto* knife = Box("Knife", at, {0.4f, 0.4f})->AddComponent<CollectionController>();
    knife->Keeper = keeper;
    return knife;
  }
  // Colliders just created or moved have to pass through world frames before the ray can meet
  // them. Stepping also touches the frame times, so 0.02 is restored for the Think that follows.
  void Settle() {
    tw.StepFrames(2);
    SetFrameTime(0.02f);
  }
};

TEST_F(AiProbe, WallAtTheBodyTurnsTheFighterToTheMiddle) {
  struct Case {
    float wallX;
    bool turns;
  };
  // At 1.4 the wall touches the fighter's trigger behind it, off the ray.
  for (Case c : {Case{2.7f, true}, Case{1.4f, false}, Case{8, false}}) {
    SCOPED_TRACE(c.wallX);
    engine::SceneObject* wall = Box("Wall", {c.wallX, 3, 0}, {0.4f, 6});
    wall->SetTag("Wall");
    Settle();
    record->State = "TrueFollow";
    record->ActionTime = 5;
    record->AiDiraction = {0, 1, 0};
    Think();
    if (c.turns) {
      // The middle is the origin, so the way there is the position (2, 3) negated. It is stored at
      // full length, not normalised.
      EXPECT_EQ(record->AiDiraction, (Vec3{-2, -3, 0}));
      EXPECT_GE(record->ActionTime, 0);
      EXPECT_LE(record->ActionTime, 0.5f);
    } else {
      EXPECT_EQ(record->AiDiraction, (Vec3{0, 1, 0}));
      EXPECT_EQ(record->ActionTime, 5);
    }
    // Switched off so that the next case meets its own wall alone.
    wall->SetActive(false);
  }
}

TEST_F(AiProbe, KnivesAheadDecideByTheirKeeper) {
  UnitController* trap = Fighter("Trap", {30, 30, 0});
  trap->type = UnitController::Type::Trap;
  UnitController* rival = Fighter("Rival", {-30, 30, 0}, "Blue");
  struct Case {
    const char* what;
    UnitController* keeper;
    const char* state;
    const char* expected;
  };
  // The same knife 4 units ahead means different things: one kept by a trap makes even a resting
  // fighter walk away and remember the trap, while a rival's matters here only during collecting.
  const Case cases[] = {
      {"a trap's knife: leave it", trap, "Idle", "WalkEscape"},
      {"a rival's knife while collecting: flee", rival, "Collecting", "Escape"},
      {"a rival's knife while resting: nothing", rival, "TrueFollow", "TrueFollow"},
      {"its own knife: nothing", self, "Collecting", "Collecting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CollectionController* knife = KnifeOf(c.keeper, {6, 3, 0});
    // The previous case may have turned the fighter, and the ray follows its heading, so it is
    // pointed at the knife again.
    self->Diraction = {1, 0, 0};
    Settle();
    record->State = c.state;
    record->ActionTime = 0.1f;
    record->Target = nullptr;
    Think();
    EXPECT_EQ(record->State, c.expected);
    if (c.keeper == trap) {
      EXPECT_EQ(record->Target, trap->gameObject());
    }
    knife->gameObject()->SetActive(false);
  }
}

// Blending by t towards a normal of equal length turns by the angle whose tangent is t / (1 - t):
// 0.1 / 0.9 gives about 6.3 degrees and 0.4 / 0.6 about 33.7. Each frame is measured from the
// heading before it.
TEST_F(AiFixture, CirclingTurnsLeftEachFrame) {
  record->State = "WalkRound";
  record->ActionTime = 1;
  self->Diraction = {1, 0, 0};
  for (int frame = 0; frame < 5; ++frame) {
    const Vec3 before = self->Diraction;
    Think();
    const float turned = engine::math::SignedAngleZ(before, self->Diraction);
    // Lerp towards the left normal by 0.1 .. 0.4: between 6.3 and 33.7 degrees.
    EXPECT_GE(turned, 6.3f) << frame;
    EXPECT_LE(turned, 33.7f) << frame;
  }
  EXPECT_NEAR(record->ActionTime, 1 - 5 * 0.02f, 1e-5f);
}

TEST_F(AiFixture, LeavingATrapHeadsAgainstTheWanderDirectionUntilTheTrapIsGone) {
  record->State = "WalkEscape";
  record->ActionTime = 1;
  record->AiDiraction = {0, 1, 0};
  record->Target = Fighter("Trap", {0, 5, 0})->gameObject();
  Think();
  EXPECT_NEAR(self->Diraction.y, -1, 1e-5f);
  EXPECT_FLOAT_EQ(record->ActionTime, 0.98f);
  // Losing the target ends this state at once, though 0.98 seconds were left.
  record->Target = nullptr;
  Think();
  EXPECT_EQ(record->ActionTime, 0);
}

TEST_F(AiFixture, RestingFighterWithoutKnivesQueuesCollecting) {
  struct Case {
    int knives;
    float actionTimeAfter;
    const char* nextDraw;
  };
  // Without knives the rest is cut to 0 and the frame then takes its 0.02, leaving -0.02. With two
  // knives only the 0.02 is taken from 1, and nothing is queued.
  for (Case c : {Case{0, -0.02f, "Collecting"}, Case{2, 0.98f, "Walk"}}) {
    SCOPED_TRACE(c.knives);
    self->Collections.clear();
    Arm(self, c.knives, 0);
    OnlyRate("Walk");
    self->Move({1, 0, 0});
    record->State = "Idle";
    record->ActionTime = 1;
    Think();
    EXPECT_FALSE(self->isMove) << "carried by its ball";
    EXPECT_FLOAT_EQ(record->ActionTime, c.actionTimeAfter);
    record->ActionTime = 0;
    record->isOpenRay = false;
    // The state is blanked so that the name read afterwards can only come from the draw or from
    // the queue.
    record->State = "";
    Think();
    EXPECT_EQ(record->State, c.nextDraw);
    // Keeps a leftover queued state from overriding the next row's draw.
    record->NextState = [] {};
  }
}

// The fighter holds no knives here, so these two states strike on canAttack alone, unlike Attack,
// which needs a knife. Time runs on whether or not a strike happens.
TEST_F(AiFixture, StrikingStatesAttackOnlyWhenTheyCan) {
  struct Case {
    const char* state;
    bool canAttack;
    bool strikes;
  };
  const Case cases[] = {
      {"AttackWalk", true, true},
      {"AttackWalk", false, false},
      {"AttackContinuity", true, true},
      {"AttackContinuity", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + (c.canAttack ? " ready" : " cooling down"));
    self->canAttack = c.canAttack;
    self->canMove = true;
    self->isAttack = false;
    // Moving along +y first makes both outcomes visible: a stop clears isMove, and walking on
    // swings the heading to +x.
    self->Move({0, 1, 0});
    record->State = c.state;
    record->ActionTime = 1;
    record->AiDiraction = {1, 0, 0};
    Think();
    EXPECT_EQ(self->isAttack, c.strikes);
    EXPECT_FLOAT_EQ(record->ActionTime, 0.98f);
    const std::string state = c.state;
    if (state == "AttackWalk" && !c.strikes) {
      EXPECT_FALSE(self->isMove) << "waits for its ball";
    } else if (state == "AttackContinuity" && !c.strikes) {
      EXPECT_NEAR(self->Diraction.x, 1, 1e-5f) << "walks on while cooling down";
    } else if (state == "AttackContinuity") {
      EXPECT_EQ(record->RotateTimeLengh, 0) << "turns at once after each strike";
    }
  }
}

TEST_F(AiFixture, WandererVeersFromNeighboursAndMayFleeAnAttacker) {
  UnitController* neighbour = Fighter("Neighbour", {4, 0, 0}, "Blue");
  struct Case {
    bool attacking;
    const char* onlyRate;
    const char* expected;
  };
  // Fleeing needs both an attacking neighbour and a draw that yields Escape. Any other drawn name
  // is dropped and the fighter goes on wandering.
  const Case cases[] = {
      {false, "Escape", "Walk"}, {true, "Idle", "Walk"}, {true, "Escape", "Escape"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attacking ? "attacking, " : "calm, ") + c.onlyRate);
    neighbour->isAttack = c.attacking;
    OnlyRate(c.onlyRate);
    record->State = "Walk";
    record->ActionTime = 3;
    record->AiDiraction = {1, 0, 0};
    // 5 lies outside the range of 0.3 to 1, so a value inside it proves that a new turn was
    // started.
    record->RotateTime = record->RotateTimeLengh = 5;
    Think();
    EXPECT_EQ(record->State, c.expected);
    // The neighbour straight ahead makes it pick a new heading over 0.3 .. 1 s.
    EXPECT_GE(record->RotateTimeLengh, 0.3f);
    EXPECT_LE(record->RotateTimeLengh, 1.0f);
  }
  // The neighbour is still attacking and Escape is still the only rate, so the distance alone has
  // changed from the last case.
  neighbour->transform()->SetPosition({7, 0, 0});
  record->State = "Walk";
  record->RotateTime = record->RotateTimeLengh = 5;
  Think();
  EXPECT_EQ(record->RotateTimeLengh, 5) << "a neighbour 7 away is ignored";
}

}  // namespace
