#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/runtime/LaunchRequests.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/modes/BugMode.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/CorvanAds.h"
#include "game/services/SimulatedPhoneHost.h"
#include "game/units/PlayerController.h"
#include "tests/support/TestWorld.h"

using com::corvan::CorvanAds;
namespace {

// 12000 frames, or 200 s at 60 frames a second. It has to exceed the longest round, which the
// report test caps at 150.1 game seconds, by enough for what follows the clock.
constexpr int kRoundFrameLimit = 200 * 60;  // the clock, the revive offer and the result screen
// Command numbers of the "_invokeAds" host call. The phone test gives 106 a fixed answer and lets
// 107 reply through a callback.
constexpr int kVideoCached = 106;
constexpr int kShowVideo = 107;

void KillThePlayerInTheRound(TestWorld& t) {
  auto* manager = t.FindComponent<GameManager_0>("GameManager");
  // Gives up quietly if the round does not start within 600 frames; the caller notices by what is
  // missing from its report.
  if (!t.Until([&] { return manager->gameState == GameManager_0::GameState::Gaming; }, 600)) return;
  t.StepSeconds(6);
  PlayerController* player = manager->playerController;
  for (UnitController* unit : manager->UnitRank) {
    // The first living opponent strikes. There is no break: once the player's Hp is down, this
    // condition skips the remaining units, so the player is not killed twice.
    if (unit == player || unit->Hp <= 0 || player->Hp <= 0) continue;
    player->isInvincible = false;
    player->BeKilled(unit);
  }
}

// One unattended brawl round on map "0" of the game scene.
engine::RuntimeOptions OneRound(uint32_t seed = TestWorld::kSeed) {
  engine::RuntimeOptions options = TestWorld::DefaultOptions();
  options.seed = seed;
  options.launch.autoplay = true;
  // One round is what makes the requests finish after a single report line, the count the tests
  // insist on.
  options.launch.rounds = 1;
  options.launch.map = "0";
  options.launch.report = true;
  return options;
}

// Its report lines. With playerFalls, an enemy's knife kills the player six
// seconds in, so the revive offer is sure to come.
std::vector<std::string> AutoplayedRound(uint32_t seed = TestWorld::kSeed,
                                         bool playerFalls = false) {
  PlayerData_0::ResetInstance();
  TestWorld t(OneRound(seed), &RegisterGameComponents);
  std::vector<std::string> lines;
  // An empty list stands for a scene that did not load; the callers' check for exactly one line
  // catches it.
  if (!t.LoadScene("Main")) return lines;
  auto& requests = *t.world().Service<engine::LaunchRequests>();
  if (playerFalls) KillThePlayerInTheRound(t);
  // The result is not checked here: a round that runs out of frames shows up as a missing line at
  // the caller.
  t.Until([&] { return requests.finished(); }, kRoundFrameLimit);
  lines = requests.TakeReportLines();
  PlayerData_0::ResetInstance();
  return lines;
}

TEST(AutoplayReport, ABrawlRoundLineCarriesItsSettlementAndRepeatsBySeed) {
  const std::vector<std::string> lines = AutoplayedRound();
  ASSERT_EQ(lines.size(), 1u);
  // The second call builds a new world and profile, so comparing the whole text covers figures not
  // checked one by one below.
  EXPECT_EQ(AutoplayedRound(), lines) << "the same seed gives the same bytes";
  engine::Json::Value line;
  std::string error;
  ASSERT_TRUE(engine::Json::Parse(lines[0], line, error)) << error;
  for (const char* field :
       {"map", "mode", "fighters", "place", "kills", "coins_gained", "experience_gained",
        "level_before", "level", "rank_before", "rank_after", "game_seconds", "frames"})
    EXPECT_TRUE(line.contains(field)) << field << " missing from " << lines[0];
  EXPECT_EQ(line["map"], "0");
  EXPECT_EQ(line["mode"], "brawl");
  const int fighters = line["fighters"];
  EXPECT_EQ(fighters, 5) << "four enemies at the first rank, and the player";
  const int place = line["place"];
  EXPECT_GE(place, 1);
  EXPECT_LE(place, fighters);
  EXPECT_GT(line["coins_gained"].get<int>(), 0) << "every place pays";
  EXPECT_GT(line["experience_gained"].get<int>(), 0);
  EXPECT_GE(line["level"].get<int>(), line["level_before"].get<int>());
  EXPECT_GT(line["game_seconds"].get<double>(), 0);
  EXPECT_LE(line["game_seconds"].get<double>(), 150.1);
  // Play alone gives 60 frames per game second, 6000 for 100 s, so a larger count shows that the
  // frames after the clock stopped were added.
  EXPECT_GT(line["frames"].get<int>(), line["game_seconds"].get<double>() * 60)
      << "the round end's frames are counted too";
}

TEST(AutoplayReport, ThePilotedPlayerKeepsItsOwnNameAndPace) {
  PlayerData_0::ResetInstance();
  // Starts from the default options without a round count or report, since this test ends after 30
  // frames of play and not with a settlement.
  engine::RuntimeOptions options = TestWorld::DefaultOptions();
  options.launch.autoplay = true;
  TestWorld t(options, &RegisterGameComponents);
  ASSERT_TRUE(t.LoadScene("Main"));
  auto* manager = t.FindComponent<GameManager_0>("GameManager");
  ASSERT_TRUE(t.Until([&] { return manager->gameState == GameManager_0::GameState::Gaming; }, 120));
  PlayerController* player = manager->playerController;
  // Read as soon as play begins and compared half a second later, so a speed the autopilot put in
  // its place would show.
  const float pace = player->Speed;
  t.StepFrames(30);
  EXPECT_EQ(player->unitDataPack.Name, PlayerData_0::Instance().PlayerName());
  EXPECT_FLOAT_EQ(player->Speed, pace);
  PlayerData_0::ResetInstance();
}

// The revive is taken or let go by the seed, and either way the round
// settles and is reported once.
TEST(AutoplayReport, TakesTheReviveOfferSometimes) {
  int revived = 0, declined = 0;
  // Stops as soon as both outcomes have been seen, because a seed costs a whole round; eight seeds
  // are the limit.
  for (uint32_t seed = 1; seed <= 8 && (revived == 0 || declined == 0); ++seed) {
    const std::vector<std::string> lines = AutoplayedRound(seed, true);
    ASSERT_EQ(lines.size(), 1u) << "seed " << seed;
    engine::Json::Value line;
    std::string error;
    ASSERT_TRUE(engine::Json::Parse(lines[0], line, error)) << error;
    EXPECT_GT(line["coins_gained"].get<int>(), 0) << lines[0];
    // The conditional yields the counter itself, so the increment lands on revived or on declined.
    ++(line["revived"].get<bool>() ? revived : declined);
  }
  EXPECT_GT(revived, 0);
  EXPECT_GT(declined, 0);
}

// On a phone whose video is always ready, the player killed six seconds in
// is offered the revive by video and, at the settlement, the doubled coins.
// Autoplay takes both by their buttons and waits for each video's result: a
// watched one pays, an abandoned one leaves the offer (the revive is then let
// go) and the round is reported either way.
TEST(AutoplayReport, OnAPhoneTakesTheVideoOffersAndReportsWhatTheyPaid) {
  struct Case {
    const char* result;
    bool paid;
  };
  for (const Case c : {Case{"true", true}, Case{"false", false}}) {
    SCOPED_TRACE(c.result);
    PlayerData_0::ResetInstance();
    engine::RuntimeOptions options = OneRound();
    options.platform = engine::RuntimePlatform::Android;
    TestWorld t(options, &RegisterGameComponents);
    t.host().SetAnswer(CorvanAds::kFamily, kVideoCached, "true");
    t.host().AddCallbackOn(
        CorvanAds::kFamily, kShowVideo,
        {CorvanAds::kCallbackObject, CorvanAds::kCallbackMethod, std::string("1,") + c.result});
    ASSERT_TRUE(t.LoadScene("Main"));
    auto* manager = t.FindComponent<GameManager_0>("GameManager");
    ASSERT_TRUE(
        t.Until([&] { return manager->gameState == GameManager_0::GameState::Gaming; }, 600));
    const int32_t coinsAtStart = PlayerData_0::Instance().data.Money;
    KillThePlayerInTheRound(t);
    auto& requests = *t.world().Service<engine::LaunchRequests>();
    ASSERT_TRUE(t.Until([&] { return requests.finished(); }, kRoundFrameLimit));
    const std::vector<std::string> lines = requests.TakeReportLines();
    ASSERT_EQ(lines.size(), 1u);
    engine::Json::Value line;
    std::string error;
    ASSERT_TRUE(engine::Json::Parse(lines[0], line, error)) << error;

    EXPECT_EQ(t.host().CommandsOf(CorvanAds::kFamily, kShowVideo).size(), 2u) << lines[0];
    EXPECT_EQ(line["revived"], c.paid) << lines[0];
    EXPECT_EQ(line["doubled"], c.paid) << lines[0];
    EXPECT_EQ(line["videos_watched"], c.paid ? 2 : 0) << lines[0];
    const int32_t gained = line["coins_gained"];
    EXPECT_GT(gained, 0);
    EXPECT_EQ(line["coins"], PlayerData_0::Instance().data.Money) << "counted after the doubling";
    EXPECT_EQ(PlayerData_0::Instance().data.Money - coinsAtStart, c.paid ? 3 * gained : gained)
        << "the doubling pays the round's coins twice more";
  }
  PlayerData_0::ResetInstance();
}

// A swarm line tells its own round: who stood when it was won or lost, the
// player's kills in it (past a revive too), the round of the run and the
// knives that round laid out, with the score the run's kills so far.
TEST(AutoplayReport, SwarmLinesTellTheRoundTheyClose) {
  PlayerData_0::ResetInstance();
  engine::RuntimeOptions options = OneRound(3);
  options.launch.rounds = 6;
  options.launch.map = "6";
  TestWorld t(options, &RegisterGameComponents);
  ASSERT_TRUE(t.LoadScene("Main"));
  auto* manager = t.FindComponent<GameManager_0>("GameManager");
  auto* swarm =
      dynamic_cast<BugMode*>(manager->CandidateMaps[manager->GetIndexByMapName("6")].MapGameMode);
  ASSERT_NE(swarm, nullptr);
  auto& requests = *t.world().Service<engine::LaunchRequests>();
  // Every run gets past its first round: no hit is enough to fell the player there.
  ASSERT_TRUE(t.Until(
      [&] {
        PlayerController* player = manager->playerController;
        if (swarm->roundTimes == 0 && player->Hp > 0) player->Hp = std::max(player->Hp, 1000);
        return requests.finished();
      },
      6 * kRoundFrameLimit));
  const std::vector<std::string> lines = requests.TakeReportLines();
  ASSERT_EQ(lines.size(), 6u);
  int64_t runKills = 0, runRound = 1, totalKills = 0;
  int laterRounds = 0;
  for (const std::string& text : lines) {
    SCOPED_TRACE(text);
    engine::Json::Value line;
    std::string error;
    ASSERT_TRUE(engine::Json::Parse(text, line, error)) << error;
    const int64_t fighters = line["fighters"], place = line["place"], kills = line["kills"];
    const bool won = line["end"] == "round_won";
    EXPECT_GE(fighters, 2) << "the player and the swarm";
    EXPECT_GE(place, 1);
    EXPECT_LE(place, fighters);
    if (won) {
      EXPECT_EQ(place, 1) << "the last one standing";
    }
    EXPECT_EQ(line["run_round"], runRound);
    const int32_t r = static_cast<int32_t>(2 * (runRound - 1));
    EXPECT_EQ(line["knives_scattered"],
              BugMode::KnivesScattered(manager->KnifeCount, BugMode::EnemiesPerWave(r)));
    runKills += kills;
    totalKills += kills;
    EXPECT_EQ(line["score"], runKills) << "the run's kills so far";
    EXPECT_EQ(line["total_kills"], totalKills);
    if (runRound > 1) ++laterRounds;
    runRound = won ? runRound + 1 : 1;
    if (!won) runKills = 0;
  }
  EXPECT_GT(laterRounds, 0) << "a run went past its first round";
  PlayerData_0::ResetInstance();
}

}  // namespace
