/*
 * Plays rounds of the game manager in a small arena and checks the rules around the fighting:
 * ranking, deaths, arena shrink, markers, kill notices, invincibility, knock-back and map set-ups.
 * A test typically calls StartRound with the number of enemies, writes fields such as Hp,
 * CountDownTime or a knife count directly, and then looks at the manager, the fighters or the
 * interface texts. Some effects must be there as soon as the call returns and are read without a
 * step; others come from per-frame work and need StepFrames first. That makes the place of each
 * step part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "game/flow/CameraController.h"
#include "tests/game/flow/FlowArena.h"

namespace {

using State = GameManager_0::GameState;

// ---------------------------------------------------------------- ranking

struct RankingCase {
  // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores and
  // must be unique within its table.
  const char* name;
  std::vector<int> knives;          // per fighter, in the current order
  std::vector<size_t> expected;     // fighters (by their first index) after ranking
  std::vector<size_t> fallen = {};  // fighters (by their first index) with no hit points left
};

// FlowArena is already a test fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RankingTest : public FlowArena, public ::testing::WithParamInterface<RankingCase> {};

TEST_P(RankingTest, SurvivorsByKnivesWithTheSwapWalkThenTheFallen) {
  const RankingCase& c = GetParam();
  // The player is one of the ranked fighters, so a row of three counts needs two enemies.
  StartRound(static_cast<int>(c.knives.size()) - 1);
  // A copy, because the knife calls below re-rank the manager's own list while this one keeps the
  // fighters at their table indices.
  std::vector<UnitController*> fighters = manager->UnitRank;
  ASSERT_EQ(fighters.size(), c.knives.size());
  for (size_t i = 0; i < fighters.size(); ++i) {
    // Fighters may enter the round armed, as the player does, so they are emptied first; adding
    // alone would not give the table's exact count.
    manager->UnitDropknife(fighters[i], fighters[i]->KnifeCount());
    manager->Addknife(fighters[i], c.knives[i]);
    ASSERT_EQ(fighters[i]->KnifeCount(), c.knives[i]);
  }
  for (size_t i : c.fallen) fighters[i]->Hp = 0;
  // Puts the starting order back after Addknife has re-ranked. The outcome for ties depends on
  // that order, so without this line the table's indices would mean nothing.
  manager->UnitRank = fighters;
  manager->GamingRanking();
  std::vector<UnitController*> expected;
  for (size_t i : c.expected) expected.push_back(fighters[i]);
  EXPECT_EQ(manager->UnitRank, expected);
}

// In the row {0, 2, 0, 0, 5} with fighters 0 and 2 fallen, the survivors 4, 1 and 3 come first
// with 5, 2 and 0 knives. The fallen 0 and 2 follow in the order they had, though fighter 3 has no
// more knives than they do.
INSTANTIATE_TEST_SUITE_P(
    Table, RankingTest,
    ::testing::Values(RankingCase{"most_first", {1, 3, 2}, {1, 2, 0}},
                      RankingCase{"equal_counts_stay", {2, 2, 1}, {0, 1, 2}},
                      // the walk swaps past equal counts, so ties may end up reversed
                      RankingCase{"ties_reversed_by_the_walk", {0, 5, 5, 7}, {3, 2, 1, 0}},
                      RankingCase{"already_ordered", {9, 4, 0}, {0, 1, 2}},
                      // a fallen fighter has dropped its knives: a survivor with
                      // none still places above it, as the last survivor wins
                      RankingCase{"survivor_with_none_above_the_fallen", {0, 0}, {1, 0}, {0}},
                      RankingCase{"survivors_by_knives_above_the_fallen",
                                  {0, 2, 0, 0, 5},
                                  {4, 1, 3, 0, 2},
                                  {0, 2}},
                      // the one who fell last was still among the survivors
                      RankingCase{"the_fallen_keep_their_order", {0, 3, 0}, {1, 0, 2}, {0, 2}},
                      RankingCase{"all_fallen", {0, 0, 0}, {0, 1, 2}, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- clash

TEST_F(FlowArena, AClashReportedByBothKnivesRunsEachSidesBeAttackedOnce) {
  StartRound(1);
  UnitController* enemy = EnemyAt(0);
  manager->Addknife(enemy, 8);
  std::vector<std::pair<UnitController*, UnitController*>> attacked;
  hub->UnitsEvent.Add([&](const std::string& name, UnitController* a, UnitController* b) {
    if (name == "BeAttacked") attacked.emplace_back(a, b);
  });
  // Both knives of one contact report it, each from its own side. Two reports must give two
  // BeAttacked events, one per fighter; if each report ran both sides there would be four.
  hub->Event("TouchKnife", player, enemy);
  hub->Event("TouchKnife", enemy, player);
  tw.StepFrames(1);
  using Pair = std::pair<UnitController*, UnitController*>;
  EXPECT_EQ(attacked, (std::vector<Pair>{{player, enemy}, {enemy, player}}));
}

// ---------------------------------------------------------------- menu return

TEST_F(FlowArena, ReturningToTheMenuLeavesThePlayerSixKnivesAndNoLooseOnes) {
  EXPECT_EQ(player->KnifeCount(), 6) << "the menu at start-up";
  StartRound(2);
  manager->Addknife(player, 14);
  manager->Addknife(EnemyAt(0), 5);
  // Leaves knives in three situations before the menu is entered: carried by the player, carried
  // by an enemy and lying loose.
  manager->UnitDropknife(EnemyAt(0), 3);  // three knives fly loose
  tw.StepFrames(30);
  manager->ToMenu();
  EXPECT_EQ(manager->gameState, State::Menu);
  EXPECT_EQ(player->KnifeCount(), 6);
  // Goes through the whole pool and not just the player's list, so a knife left active on an enemy
  // or on the ground is found too. Active and carried by the player must mean the same thing here.
  for (engine::SceneObject* knife : *hub->GetPool("Knife")) {
    auto* c = knife->GetComponent<CollectionController>();
    const bool carried = std::find(player->Collections.begin(), player->Collections.end(), c) !=
                         player->Collections.end();
    EXPECT_EQ(knife->activeSelf(), carried) << "knife " << knife->GetInstanceID();
  }
}

// ---------------------------------------------------------------- the player's death

TEST_F(FlowArena, AKilledPlayerEndsTheRoundAtOnce) {
  StartRound(1);
  UnitController* enemy = EnemyAt(0);
  manager->Addknife(enemy, 3);
  // The player is made as vulnerable as possible: no knives, no invincibility and a single hit
  // point. The kill is then delivered by a direct call, without relying on a collision.
  manager->UnitDropknife(player, player->KnifeCount());
  player->isInvincible = false;
  player->Hp = 1;
  player->BeKilled(enemy);
  // No frame is stepped after BeKilled, so the change of state has to happen inside that call and
  // not in a later update.
  EXPECT_EQ(manager->gameState, State::End) << "in the same call, before any frame";
  EXPECT_EQ(UiText("KillerName_Text"), "Killed by " + enemy->unitDataPack.Name);
  EXPECT_EQ(player->unitDataPack.MurdererUnit, enemy);
}

// ---------------------------------------------------------------- AI hand-off

struct HandOffCase {
  const char* name;
  bool playerAlive;
  float countDown;
  bool aiRuns;
};

class AiHandOffTest : public FlowArena, public ::testing::WithParamInterface<HandOffCase> {};

TEST_P(AiHandOffTest, EnemiesThinkOnlyWithTwoSurvivorsAndTimeLeft) {
  const HandOffCase& c = GetParam();
  StartRound(1);
  // With a single enemy in the round, a dead player leaves one survivor.
  if (!c.playerAlive) player->Hp = 0;
  AiUnit& ai = *manager->Enemies[0];
  for (int frame = 0; frame < 5; ++frame) {
    // Written again before every frame, because the clock runs on while frames are stepped and the
    // case needs the same time left in all five.
    manager->CountDownTime = c.countDown;
    // An empty state and no action time left force a thinking enemy to choose anew in this frame.
    // A state that is filled afterwards therefore proves that the AI ran, and one still empty
    // proves that it did not.
    ai.State.clear();
    ai.ActionTime = 0;
    tw.StepFrames(1);
    EXPECT_EQ(!ai.State.empty(), c.aiRuns) << "frame " << frame;
  }
  if (!c.aiRuns) {
    // An enemy whose AI is stopped must also stand still and not carry on with its last movement.
    EXPECT_FALSE(ai.Unit->isMove);
  }
}

// Each of the two false rows breaks one condition alone: one survivor with 100 seconds left, or
// two survivors with no time left.
INSTANTIATE_TEST_SUITE_P(Table, AiHandOffTest,
                         ::testing::Values(HandOffCase{"two_survivors", true, 100, true},
                                           HandOffCase{"one_survivor", false, 100, false},
                                           HandOffCase{"clock_run_out", true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- arena shrink

TEST_F(FlowArena, ShrinkStagesStartAsTheCountdownPassesEachThreshold) {
  StartRound(1);
  engine::Transform* wall = manager->WallsCollider[0]->transform();
  ASSERT_FLOAT_EQ(wall->localScale().y, 45);
  struct Row {
    float countDown;
    int stage;
  };
  // The rows share one round and run down the clock, since the stage carries over from row to row.
  // Exactly 120 is still stage 0 and 119.9 is stage 1, so a threshold has to be passed and not
  // just reached. The second one lies between 90 and 59.
  for (Row row : {Row{121, 0}, Row{120, 0}, Row{119.9f, 1}, Row{90, 1}, Row{59, 2}, Row{10, 2}}) {
    manager->CountDownTime = row.countDown;
    tw.StepFrames(1);
    EXPECT_EQ(manager->Stage, row.stage) << "at " << row.countDown;
  }
}

TEST_F(FlowArena, AShrinkStageGrowsEveryWallOverTwentySecondsOfPhysicsSteps) {
  StartRound(1);
  manager->CountDownTime = 119;
  tw.StepFrames(1);
  ASSERT_EQ(manager->Stage, 1);
  manager->CountDownTime = 100;
  // Together with the frame that started the stage this makes 500 steps of 0.02 s, or 10 of the 20
  // seconds, so the walls have grown by half: from 45 to 46.
  tw.StepFrames(499);  // half of the 1000 physics-step lengths of a stage
  for (engine::Collider2D* wall : manager->WallsCollider)
    EXPECT_NEAR(wall->transform()->localScale().y, 46, 0.01f);
  // Some 20 frames more than the stage needs, which shows that the growth stops at 47.
  tw.StepFrames(520);
  for (engine::Collider2D* wall : manager->WallsCollider)
    EXPECT_NEAR(wall->transform()->localScale().y, 47, 0.01f);
  // A new round must restore the walls and the stage at once; nothing is stepped before the
  // checks.
  manager->StartGame();
  for (engine::Collider2D* wall : manager->WallsCollider)
    EXPECT_FLOAT_EQ(wall->transform()->localScale().y, 45);
  EXPECT_EQ(manager->Stage, 0);
}

TEST_F(FlowArena, TwoThresholdsPassedInOneFrameAdvanceTheStageByTwo) {
  StartRound(1);
  // Below both thresholds in one go. Each must still count, or the arena would stay a stage behind
  // the clock.
  manager->CountDownTime = 50;
  tw.StepFrames(1);
  EXPECT_EQ(manager->Stage, 2);
}

// ---------------------------------------------------------------- off-screen markers

struct MarkerCase {
  const char* name;
  engine::Vec3 offset;  // from the player
  // The marker object stays active for a living enemy. It is hidden by an alpha of 0 while the
  // enemy is in view.
  float alpha;
};

class MarkerTest : public FlowArena, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerTest, MarkersShowOnlyForEnemiesOutsideTheView) {
  const MarkerCase& c = GetParam();
  StartRound(1);
  UnitController* enemy = EnemyAt(0);
  enemy->isInvincible = true;  // the player's ball must not end the test early
  tw.StepFrames(2);
  enemy->transform()->SetPosition(player->position() + c.offset);
  tw.StepFrames(1);
  engine::SceneObject* mark = manager->Enemies[0]->UnitMark;
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_FLOAT_EQ(mark->GetComponent<engine::Image>()->color.a, c.alpha);
  // The direction is taken from where the enemy stands after the frame, since it may have moved
  // from the place it was put. A dot product above 0.99 allows the marker about 8 degrees of
  // error.
  const engine::Vec3 toEnemy =
      PublicController::GetUnitCorvan(enemy->position() - player->position());
  EXPECT_GT(glm::dot(mark->transform()->right(), toEnemy), 0.99f)
      << "the marker points at the enemy";
  // A looser check, within 60 degrees, that the enemy is still on the side the case is about.
  // Without it the marker could be right about the wrong place.
  EXPECT_GT(glm::dot(toEnemy, PublicController::GetUnitCorvan(c.offset)), 0.5f)
      << "the enemy stayed on its side";
}

// The near enemy is 5 units from the player. The far ones leave the view along different axes, 60
// units to the right and 40 below.
INSTANTIATE_TEST_SUITE_P(Table, MarkerTest,
                         ::testing::Values(MarkerCase{"near_the_player", {4, 3, 0}, 0},
                                           MarkerCase{"far_right", {60, 0, 0}, 0.8f},
                                           MarkerCase{"far_below", {0, -40, 0}, 0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowArena, ADeadEnemyHidesItsMarkerAndItsRowReadsARedX) {
  StartRound(2);
  UnitController* enemy = EnemyAt(0);
  enemy->Hp = 0;
  tw.StepFrames(1);
  // Death switches the marker object off, unlike an enemy in view, whose marker merely turns
  // transparent.
  EXPECT_FALSE(manager->Enemies[0]->UnitMark->activeSelf());
  auto* score = PublicController::GetChild<engine::Text>("Score", enemy->unitDataPack.RankUnitCase);
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->text, "X");
  EXPECT_EQ(score->color, engine::Color::Red());
  // Two enemies and the player make three fighters, and one is dead.
  EXPECT_EQ(manager->ServivecCount, 2);
}

// ---------------------------------------------------------------- kill notices

struct NoticeCase {
  const char* name;
  bool byPlayer;
  const char* killerObjectName;  // "" keeps the fighter's own
  // The event adds the present kill to this count: 2 before it makes a triple kill, 7 makes the
  // eighth.
  int killerStreak;              // kills before this one
  int victimStreak;
  const char* caption;
  const char* picture;
  bool fanfare;
};

class KillNoticeTest : public FlowArena, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(KillNoticeTest, CaptionAndPictureFollowTheStreaks) {
  const NoticeCase& c = GetParam();
  StartRound(2);
  UnitController* killer = c.byPlayer ? static_cast<UnitController*>(player) : EnemyAt(1);
  UnitController* victim = EnemyAt(0);
  if (*c.killerObjectName) killer->gameObject()->SetName(c.killerObjectName);
  // Streaks are written straight into the fighters' data, so a long streak needs no earlier kills,
  // which would queue notices of their own.
  killer->unitDataPack.KillCount = c.killerStreak;
  victim->unitDataPack.KillCount = c.victimStreak;
  hub->Event("BeKilled", victim, killer);
  tw.StepFrames(1);
  EXPECT_EQ(UiText("KillHintCaseText"), c.caption);
  const engine::Sprite* picture = tw.FindComponent<engine::Image>("KillHintCaseBG")->sprite;
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->name, c.picture);
  bool fanfare = false;
  // The sound may play on whichever voice was picked for it, so all of them are searched for one
  // playing that clip.
  for (auto* voice : hub->audioSources)
    fanfare |= voice->isPlaying() && voice->clip && voice->clip->name == "KillHintCaseShow";
  EXPECT_EQ(fanfare, c.fanfare);
  EXPECT_TRUE(manager->KillCaseDatas.empty()) << "the notice took its record";
}

// The same streak of three gives the same picture for both killers, but the special caption and
// the fanfare go to the player alone. A victim with a streak of 2 turns a first kill into a shut
// down. The killer named TrapBall shows the picture of a first kill despite its 5 earlier ones.
INSTANTIATE_TEST_SUITE_P(
    Table, KillNoticeTest,
    ::testing::Values(
        NoticeCase{"first_kill", true, "", 0, 0, "Slain", "KillHint_0", true},
        NoticeCase{"triple_by_player", true, "", 2, 0, "Triple kill", "KillHint_2", true},
        NoticeCase{"triple_by_enemy", false, "", 2, 0, "Slain", "KillHint_2", false},
        NoticeCase{"shut_down", true, "", 0, 2, "Shut down", "KillHint_4", true},
        NoticeCase{"legendary", true, "", 7, 0, "Legendary", "KillHint_4", true},
        NoticeCase{"trap_ball_counts_one", false, "TrapBall", 5, 0, "Slain", "KillHint_0", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowArena, KillNoticesShowOneAfterAnotherAndFadeOut) {
  StartRound(3);
  hub->Event("BeKilled", EnemyAt(0), player);
  hub->Event("BeKilled", EnemyAt(1), player);
  tw.StepFrames(1);
  EXPECT_EQ(UiText("KillHintCaseText"), "Slain");
  // The first record was taken off the queue when its notice appeared; the other stays there until
  // that notice has faded.
  EXPECT_EQ(manager->KillCaseDatas.size(), 1u) << "the second waits";
  auto* background = tw.FindComponent<engine::Image>("KillHintCaseBG");
  // Its clocks count physics-step lengths (0.02 s) per frame: 20 frames of
  // fade-in, 100 of hold, 40 of fade-out.
  tw.StepFrames(20);
  EXPECT_FLOAT_EQ(background->color.a, 1);
  tw.StepFrames(100);
  EXPECT_FLOAT_EQ(background->color.a, 1) << "held";
  tw.StepFrames(20);
  // Twenty of the 40 fade-out frames have passed. One frame changes the alpha by 0.025, so the
  // tolerance is two frames.
  EXPECT_NEAR(background->color.a, 0.5f, 0.05f) << "half faded";
  EXPECT_EQ(UiText("KillHintCaseText"), "Slain");
  // About 20 frames of fading are left, and the limit of 30 gives the next notice a little room.
  // It is the player's second kill, hence the other caption.
  EXPECT_TRUE(tw.Until([&] { return UiText("KillHintCaseText") == "Double kill"; }, 30));
}

// ---------------------------------------------------------------- invincibility

struct CaptionCase {
  const char* name;
  float time;
  const char* sentence;
  const char* caption;
};

class InvincibleCaptionTest : public FlowArena,
                              public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(InvincibleCaptionTest, ThePlayersCaptionCountsDown) {
  const CaptionCase& c = GetParam();
  StartRound(1);
  manager->UnitInvisible(player, c.time, c.sentence);
  // Both checks come straight after the call, so the flag and the first caption must not wait for
  // a frame.
  EXPECT_TRUE(player->isInvincible);
  EXPECT_EQ(UiText("Invincible_Text"), c.caption);
}

// 2.25 is exact in binary, so it is a true tie and goes to the even digit, 2.2 and not 2.3. A
// whole number is written without a decimal. The single space takes the place of the whole
// countdown caption.
INSTANTIATE_TEST_SUITE_P(Table, InvincibleCaptionTest,
                         ::testing::Values(CaptionCase{"half_to_even", 2.25f, "", "Invincible 2.2"},
                                           CaptionCase{"whole_number", 4, "", "Invincible 4"},
                                           CaptionCase{"one_decimal", 3.5f, "", "Invincible 3.5"},
                                           CaptionCase{"own_sentence", 1, " ", " "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowArena, InvincibilityEndsIntoTheDistanceRuleAndClearsTheCaption) {
  StartRound(1);
  manager->UnitInvisible(player, 0.5f, "");
  tw.StepSeconds(0.6f);
  EXPECT_FALSE(player->isInvincible);
  EXPECT_EQ(UiText("Invincible_Text"), "");
  // When the timed protection ends, the player is handed to the list of units whose invincibility
  // depends on distance, and must be found there.
  EXPECT_NE(std::find(manager->InvincibleByDistanceUnits.begin(),
                      manager->InvincibleByDistanceUnits.end(), player),
            manager->InvincibleByDistanceUnits.end());
}

// ---------------------------------------------------------------- knock-back

TEST_F(FlowArena, FightersSharingANameRecoverFromTheirOwnKnockBacks) {
  StartRound(2);
  UnitController* a = EnemyAt(0);
  UnitController* b = EnemyAt(1);
  // With equal names, a knock-back kept by name would mix the two fighters up; the timers have to
  // belong to the fighters themselves.
  b->unitDataPack.Name = a->unitDataPack.Name;
  // The push is zero because only the recovery time matters. Fighter a is due back at 0.5 s, and
  // b, hit at 0.25 s, at 0.75 s.
  manager->UniteBeKnockback(a, {0, 0, 0}, 0.5f);
  tw.StepSeconds(0.25f);
  manager->UniteBeKnockback(b, {0, 0, 0}, 0.5f);
  manager->UniteBeKnockback(a, {0, 0, 0}, 5);  // already knocked back: ignored
  tw.StepSeconds(0.35f);
  // This is 0.6 s in: a is back and b is not. Had the second hit of 5 seconds on a counted, a
  // would still be out.
  EXPECT_TRUE(a->isActive);
  EXPECT_FALSE(b->isActive);
  tw.StepSeconds(0.3f);
  EXPECT_TRUE(b->isActive);
}

// ---------------------------------------------------------------- knife loss of an unarmed hit

TEST_F(FlowArena, AnUnarmedBallKnocksAFifthOfTheKnivesOff) {
  StartRound(1);
  UnitController* enemy = EnemyAt(0);
  manager->Addknife(enemy, 7);
  // Remembered before the hit, because the test also fixes which knives go: those at the end of
  // the list.
  std::vector<CollectionController*> lastTwo(enemy->Collections.end() - 2,
                                             enemy->Collections.end());
  manager->UnitDropknife(player, player->KnifeCount());
  hub->Event("BallTouch", enemy, player);
  // A fifth of 7 is 1.4, and two knives come off, so the loss is rounded up here.
  EXPECT_EQ(enemy->KnifeCount(), 5);
  for (CollectionController* knife : lastTwo)
    EXPECT_EQ(std::find(enemy->Collections.begin(), enemy->Collections.end(), knife),
              enemy->Collections.end());
  // One knife is enough to make the player armed, and the same touch then costs the enemy nothing.
  manager->Addknife(player, 1);
  hub->Event("BallTouch", enemy, player);
  EXPECT_EQ(enemy->KnifeCount(), 5) << "an armed ball knocks nothing off";
}

// ---------------------------------------------------------------- round entry

TEST_F(FlowArena, RoundEntryBuildsRowsAndAContinuationKeepsTheRound) {
  StartRound(3);
  EXPECT_EQ(mode->newRounds, 1);
  ASSERT_EQ(manager->UnitRank.size(), 4u);
  EXPECT_EQ(manager->UnitRank.back(), player);
  for (size_t i = 0; i < manager->UnitRank.size(); ++i) {
    auto* rect = dynamic_cast<engine::RectTransform*>(
        manager->UnitRank[i]->unitDataPack.RankUnitCase->transform());
    // Rows are placed 32 apart, starting at -15: the first of the four is at -15 and the last at
    // -111.
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -32.0f * static_cast<float>(i) - 15);
  }
  EXPECT_EQ(
      PublicController::GetChild<engine::Text>("Name", player->unitDataPack.RankUnitCase)->color,
      engine::Color::Yellow());
  // A continuation starts from a dead player in an ended round, so both are set up before it is
  // asked for.
  player->Hp = 0;
  manager->ChangeGameState(State::End, false);
  const int knives = player->KnifeCount();
  manager->ContinueGame(true);
  // The round is resumed, not begun again: the mode sees one continue and no second new round,
  // nobody is ranked twice, and the player gets 6 knives on top of those still held.
  EXPECT_EQ(mode->newRounds, 1);
  EXPECT_EQ(mode->continues, 1);
  EXPECT_EQ(manager->UnitRank.size(), 4u);
  EXPECT_EQ(player->KnifeCount(), knives + 6);
}

TEST_F(FlowArena, ChangingToTheCurrentStateChangesNothingUnlessReal) {
  ASSERT_EQ(manager->gameState, State::Menu);
  manager->Addknife(player, 4);
  // The 4 extra knives are the tell-tale: entering the menu resets the player to 6, so a count
  // still at 10 shows that the entry was skipped. With true the entry runs although the state is
  // the same.
  manager->ChangeGameState(State::Menu, false);
  EXPECT_EQ(player->KnifeCount(), 10);
  manager->ChangeGameState(State::Menu, true);
  EXPECT_EQ(player->KnifeCount(), 6);
}

TEST_F(FlowArena, TheModeRunsEveryGamingFrameAndRowsSlideToTheirRank) {
  StartRound(2);
  tw.StepFrames(3);
  EXPECT_EQ(mode->lives, 3);
  manager->Addknife(EnemyAt(1), 20);  // ranks first
  // The rank changes within the Addknife call. The row on the screen follows over the next frames,
  // which is why its place is checked after 60 more.
  ASSERT_EQ(manager->UnitRank.front(), EnemyAt(1));
  auto* rect =
      dynamic_cast<engine::RectTransform*>(EnemyAt(1)->unitDataPack.RankUnitCase->transform());
  tw.StepFrames(60);
  EXPECT_NEAR(rect->anchoredPosition.y, 0, 0.05f);
  EXPECT_EQ(PublicController::GetChild<engine::Text>("Score", EnemyAt(1)->unitDataPack.RankUnitCase)
                ->text,
            "20");
}

}  // namespace

namespace {

// ---------------------------------------------------------------- map set-ups

TEST_F(FlowArena, OnMapThreeTwoTrapBallsArmAndTwoStayHarmlessThenAllPark) {
  // The map is chosen before the round starts, because the start sets up the traps. The name is
  // checked since the index says nothing about it: candidate 1 is map "3".
  manager->Map = manager->CandidateMaps.at(1);
  ASSERT_EQ(manager->Map.Name, "3");
  StartRound(1);
  struct Trap {
    const char* name;
    int hp;
    engine::Vec3 parked;
  };
  const Trap traps[] = {{"Ball", 20000, {300, 300, 0}},
                        {"Ball_1", 20000, {-300, 300, 0}},
                        {"Ball_2", 0, {300, -300, 0}},
                        {"Ball_3", 0, {-300, -300, 0}}};
  // The search includes inactive children, so a trap ball is found whether or not its object is
  // switched on.
  auto fighter = [&](const char* name) {
    return tw.FindObject("Traps")->Find(name)->GetComponentInChildren<UnitController>(true);
  };
  for (const Trap& t : traps) {
    UnitController* ball = fighter(t.name);
    EXPECT_EQ(ball->Hp, t.hp) << t.name;
    EXPECT_LE(std::abs(ball->position().x), 15.0f) << t.name;
    EXPECT_LE(std::abs(ball->position().y), 10.0f) << t.name;
    EXPECT_EQ(ball->unitDataPack.Name, "BallTrap");
  }
  PlayerData_0::Instance().data.UsedMapID = "3";
  manager->ToMenu();
  for (const Trap& t : traps) {
    UnitController* ball = fighter(t.name);
    EXPECT_NEAR(engine::math::Distance(ball->position(), t.parked), 0, 0.01f) << t.name;
    // Parking disarms the balls without evening them out: the two armed ones drop from 20000 to 1
    // hit point, and the harmless ones stay at 0.
    EXPECT_EQ(ball->Hp, t.hp == 0 ? 0 : 1) << t.name;
  }
}

TEST_F(FlowArena, OnMapFourTheRoundsAreCountedAndTheRemainingFightersShown) {
  manager->Map = manager->CandidateMaps.at(2);
  ASSERT_EQ(manager->Map.Name, "4");
  StartRound(2);
  EXPECT_EQ(manager->Items.GetintNumber("_4_Round"), 1);
  tw.StepFrames(1);
  // The player is not counted: two enemies read as "2 left". The text is refreshed by the frame
  // step, so each check follows one.
  EXPECT_EQ(UiText("_4_RemainingPeople"), "2 left");
  EnemyAt(0)->Hp = 0;
  tw.StepFrames(1);
  EXPECT_EQ(UiText("_4_RemainingPeople"), "1 left");
}

// The enemies' rates are drawn into one list every frame; refilling a list
// that held other rates must give exactly a fresh draw.
TEST_F(FlowArena, ActionRatesFilledInPlaceAreAFreshDraw) {
  engine::Random::InitState(11);
  const std::vector<NumberPack> fresh = GameManager_0::FreshActionRates();
  // The old list is longer than a fresh one and has other values in every field, so an entry left
  // over, or a name or number not overwritten, would show.
  std::vector<NumberPack> reused(12, NumberPack("AnOldRateWithALongName", 99, 1));
  // The same seed again, so both ways must take their random numbers in the same order and number
  // to agree.
  engine::Random::InitState(11);
  GameManager_0::FillActionRates(reused);
  ASSERT_EQ(reused.size(), 9u);
  for (size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(reused[i].Name, fresh[i].Name) << i;
    EXPECT_EQ(reused[i].intNumber, fresh[i].intNumber) << i;
    EXPECT_EQ(reused[i].floatNumber, 0) << i;
  }
  EXPECT_EQ(fresh[8].Name, "AttackContinuity");
}

}  // namespace
