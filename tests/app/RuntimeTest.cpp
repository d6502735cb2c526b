/*
 * Checks the runtime end to end: options go in, frames are stepped, and the services and static
 * facades are read back. Cases that need special settings copy TestWorld::DefaultOptions() and
 * change only the fields under test. Most worlds come from TestWorld; a few cases build a bare
 * Runtime instead, to choose the host or to restart on the same data folder. The last cases check
 * the scene checksum and TestWorld's own helpers, on which the other tests lean.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/ISettingsStore.h"
#include "engine/runtime/LaunchRequests.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneChecksum.h"
#include "engine/scene/Facades.h"
#include "engine/ui/Text.h"
#include "game/services/SimulatedPhoneHost.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

struct Draws {
  std::vector<float> values;
  std::string guid;
  std::string now;
};

// Steps first and draws afterwards, so whatever the frames themselves take from the generators
// counts too. Two worlds are comparable only when both go through this same sequence with the same
// frame count.
Draws DrawAfterFrames(TestWorld& t, int frames) {
  t.StepFrames(frames);
  Draws d;
  for (int i = 0; i < 5; ++i) d.values.push_back(t.world().random().Value());
  d.guid = t.world().guids().NewGuid().ToString();
  d.now = t.world().clock().UtcNow().ToString();
  return d;
}

TEST(Runtime, AFixedSeedMakesRandomIdsAndTimeRepeatable) {
  TestWorld a, b;
  Draws da = DrawAfterFrames(a, 90), db = DrawAfterFrames(b, 90);
  EXPECT_EQ(da.values, db.values);
  EXPECT_EQ(da.guid, db.guid);
  EXPECT_EQ(da.now, db.now);

  RuntimeOptions other = TestWorld::DefaultOptions();
  // The seed is the only option that differs from a and b, so the changed values and id must come
  // from it. The time is left out of this comparison.
  other.seed = TestWorld::kSeed + 1;
  TestWorld c(other);
  Draws dc = DrawAfterFrames(c, 90);
  EXPECT_NE(dc.values, da.values);
  EXPECT_NE(dc.guid, da.guid);
}

TEST(Runtime, TheSeededClockMovesWithTheFrames) {
  TestWorld t;
  DateTime before = t.world().clock().UtcNow();
  t.StepSeconds(2);
  EXPECT_EQ(t.world().clock().UtcNow().ToUnixSeconds() - before.ToUnixSeconds(), 2);
}

TEST(Runtime, ASetDateAndTimeStartTheClockAndItRunsOnWithTheGame) {
  RuntimeOptions o = TestWorld::DefaultOptions();
  o.startDate = DateTime{2027, 1, 31};
  // Counted from midnight: 23 * 60 + 59 = 1439 is 11:59 PM, one minute before the month ends.
  o.startMinute = 23 * 60 + 59;
  TestWorld t(o);
  EXPECT_EQ(t.world().clock().LocalNow().ToString(), "1/31/2027 11:59:00 PM");
  EXPECT_EQ(t.world().clock().UtcNow().ToString(), "1/31/2027 11:59:00 PM");
  // 61 seconds pass midnight by one second and roll over both day and month. Only the first nine
  // characters are compared, the date with its trailing space, which leaves the time of day open.
  t.StepSeconds(61);
  EXPECT_EQ(t.world().clock().LocalNow().ToString().substr(0, 9), "2/1/2027 ");
}

TEST(Runtime, ADateAloneStartsAtNoonAndATimeAloneKeepsTheDay) {
  struct Case {
    bool seeded;
    std::optional<DateTime> date;
    std::optional<int> minute;
    const char* start;
  };
  // A seeded run without a date starts on the seeded clock's day.
  const Case cases[] = {{true, DateTime{2030, 6, 15}, std::nullopt, "6/15/2030 12:00:00 PM"},
                        {false, DateTime{2030, 6, 15}, 30, "6/15/2030 12:30:00 AM"},
                        {true, std::nullopt, 7 * 60 + 5, "1/1/2026 7:05:00 AM"},
                        {true, std::nullopt, std::nullopt, "1/1/2026 12:00:00 PM"}};
  for (const Case& c : cases) {
    RuntimeOptions o = TestWorld::DefaultOptions();
    // The unseeded row gives both a date and a minute, so its expected text does not depend on the
    // real day or time.
    if (!c.seeded) o.seed.reset();
    o.startDate = c.date;
    o.startMinute = c.minute;
    TestWorld t(o);
    EXPECT_EQ(t.world().clock().LocalNow().ToString(), c.start);
  }
}

TEST(Runtime, DeviceFollowsTheOptionsAndTheScreenShape) {
  RuntimeOptions o = TestWorld::DefaultOptions();
  o.platform = RuntimePlatform::Android;
  o.language = language::kChineseSimplified;
  o.screenWidth = 720;
  o.screenHeight = 1280;
  TestWorld t(o);
  EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
  EXPECT_FALSE(Application::IsEditor());
  EXPECT_EQ(Application::SystemLanguage(), language::kChineseSimplified);
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
  // The new size must reach the facade at once, with no frame stepped in between. 1600 by 900 is
  // wider than tall, so the orientation has to turn from portrait to landscape.
  t.runtime().SetScreenSize(1600, 900);
  EXPECT_EQ(Screen::Width(), 1600);
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
}

TEST(Runtime, PhonePlatformsTalkToTheSimulatedPhoneAndThePcToTheDesktopHost) {
  struct Row {
    RuntimePlatform platform;
    bool simulatedPhone;
  } rows[] = {
      {RuntimePlatform::PC, false}, {RuntimePlatform::Android, true}, {RuntimePlatform::IOS, true}};
  for (const Row& row : rows) {
    RuntimeOptions o = TestWorld::DefaultOptions();
    // Automatic leaves the choice of host to the platform, which is what the rows vary.
    o.host = HostKind::Automatic;
    o.platform = row.platform;
    Runtime runtime(o, TestWorld::Backends());
    HostBridge* host = runtime.world().Service<HostBridge>();
    ASSERT_NE(host, nullptr);
    // Both casts are checked against opposite expectations, so each row must match exactly one of
    // the two host types.
    EXPECT_EQ(dynamic_cast<SimulatedPhoneHost*>(host) != nullptr, row.simulatedPhone)
        << int(row.platform);
    EXPECT_EQ(dynamic_cast<DesktopHost*>(host) != nullptr, !row.simulatedPhone)
        << int(row.platform);
  }
}

TEST(Runtime, APhonePlatformDoesNotStartWithoutTheGamesPhone) {
  RuntimeOptions o = TestWorld::DefaultOptions();
  o.host = HostKind::Automatic;
  o.platform = RuntimePlatform::Android;
  // No backends are passed here, unlike in the test above. The runtime still constructs, gives the
  // reason in fatalError() and keeps a desktop host, so a caller has to ask fatalError() to learn
  // that the start failed.
  Runtime runtime(o);
  EXPECT_NE(runtime.fatalError().find("no simulated phone"), std::string::npos)
      << runtime.fatalError();
  EXPECT_NE(dynamic_cast<DesktopHost*>(runtime.world().Service<HostBridge>()), nullptr);
}

TEST(Runtime, EveryEngineModuleRegistersItsComponents) {
  TestWorld t;
  for (const char* kind : {"AudioSource", "Camera", "SpriteRenderer", "LineRenderer",
                           "TrailRenderer", "ParticleSystem", "Canvas", "Image", "Text", "Button",
                           "Rigidbody2D", "BoxCollider2D", "CircleCollider2D"})
    EXPECT_NE(t.world().registry().Find(kind), nullptr) << kind;
}

TEST(Runtime, FramesLastOneOverTheGamesFrameRate) {
  TestWorld t;
  t.world().targetFrameRate = 30;
  t.runtime().Frame();
  EXPECT_FLOAT_EQ(t.world().time().unscaledDeltaTime, 1.0f / 30.0f);
  int64_t before = t.world().time().frameCount;
  // Seconds are turned into frames at the current rate, so one second at 30 frames per second must
  // add exactly 30 to the count.
  t.StepSeconds(1);
  EXPECT_EQ(t.world().time().frameCount - before, 30);
}

TEST(Runtime, TheProfileSurvivesARestartInTheDataFolder) {
  auto dir = std::filesystem::path(::testing::TempDir()) / "ringblade_runtime_data";
  // An earlier run may have left a profile here; without this the final read could pass on an old
  // value.
  std::filesystem::remove_all(dir);
  RuntimeOptions o = TestWorld::DefaultOptions();
  o.settings = SettingsBackend::Sqlite;
  o.dataDir = dir.string();
  {
    // The inner scope destroys this runtime before the second one opens the same folder, so the
    // value has to come back from disk. Nothing but SetString is called to store it.
    Runtime first(o);
    ASSERT_TRUE(first.errors().empty()) << first.errors().front();
    first.world().Service<ISettingsStore>()->SetString("Coins", "120");
  }
  Runtime second(o);
  EXPECT_EQ(second.world().Service<ISettingsStore>()->GetString("Coins"), "120");
}

TEST(Runtime, TheDemoSceneLoadsWithItsAssets) {
  TestWorld t;
  ASSERT_TRUE(t.LoadScene("demo"));
  auto* title = t.FindComponent<Text>("TitleChinese");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "环刃 引擎演示");
  EXPECT_NE(t.world().Service<AssetRegistry>()->FindSprite("demo_face"), nullptr);
  t.StepFrames(10);
}

TEST(Runtime, TheGameFindsTheCommandLinesRequestsAsAService) {
  RuntimeOptions o = TestWorld::DefaultOptions();
  o.launch.autoplay = true;
  o.launch.rounds = 3;
  o.launch.report = true;
  TestWorld t(o);
  auto* launch = t.world().Service<LaunchRequests>();
  ASSERT_NE(launch, nullptr);
  EXPECT_TRUE(launch->autoplay);
  EXPECT_EQ(launch->rounds, 3);
  // Asking for something and honouring it are separate: rounds was set above, yet --rounds stays
  // unhonoured until it is marked by name.
  launch->Honour("--autoplay");
  EXPECT_TRUE(launch->IsHonoured("--autoplay"));
  EXPECT_FALSE(launch->IsHonoured("--rounds"));
  // Lines queue in the order they are reported, and taking them empties the queue. The count is
  // not reset by that and still reads 2 afterwards.
  launch->Report("{\"round\":1}");
  launch->Report("{\"round\":2}");
  EXPECT_EQ(launch->TakeReportLines(),
            (std::vector<std::string>{"{\"round\":1}", "{\"round\":2}"}));
  EXPECT_TRUE(launch->TakeReportLines().empty());
  EXPECT_EQ(launch->reportedCount(), 2);
}

TEST(Runtime, RoundLinesAreDroppedWhenNoReportWasAskedFor) {
  TestWorld t;
  auto* launch = t.world().Service<LaunchRequests>();
  // With launch.report left at its default the line is neither queued nor counted.
  launch->Report("{\"round\":1}");
  EXPECT_TRUE(launch->TakeReportLines().empty());
  EXPECT_EQ(launch->reportedCount(), 0);
}

TEST(SceneChecksum, ChangesWithPoseAndActivityNotWithTime) {
  TestWorld t;
  SceneObject* a = t.CreateObject("A");
  t.CreateObject("B");
  uint64_t start = SceneChecksum(t.scene());
  t.StepFrames(3);
  EXPECT_EQ(SceneChecksum(t.scene()), start) << "nothing moved";
  a->transform()->SetPosition({0.5f, 0, 0});
  uint64_t moved = SceneChecksum(t.scene());
  EXPECT_NE(moved, start);
  // From here the moved pose is the baseline. Switching the object off must change the sum and
  // switching it on again must restore the same value, so the sum depends on the present state and
  // not on how it was reached.
  a->SetActive(false);
  EXPECT_NE(SceneChecksum(t.scene()), moved);
  a->SetActive(true);
  EXPECT_EQ(SceneChecksum(t.scene()), moved);
}

TEST(TestWorldHelpers, UntilStopsAsSoonAsTheConditionHolds) {
  TestWorld t;
  int64_t start = t.world().time().frameCount;
  // The condition first holds on the seventh frame, well under the limit of 100. A count of
  // exactly 7 shows that it is tested after each frame and that no extra frame follows.
  EXPECT_TRUE(t.Until([&] { return t.world().time().frameCount - start >= 7; }, 100));
  EXPECT_EQ(t.world().time().frameCount - start, 7);
}

TEST(TestWorldHelpers, EachTestWorldStartsWithAnEmptyProfile) {
  {
    TestWorld first;
    first.settings().SetString("Coins", "5");
    EXPECT_EQ(first.settings().GetString("Coins"), "5");
  }
  TestWorld second;
  EXPECT_FALSE(second.settings().HasKey("Coins"));
  EXPECT_TRUE(second.host().commands().empty());
}

TEST(TestWorldHelpers, FixtureObjectsAreFoundByName) {
  TestWorld t;
  SceneObject* root = t.CreateObject("Root");
  SceneObject* child = t.CreateObject("Speaker", root);
  child->SetActive(false);
  child->AddComponent<AudioSource>();
  EXPECT_EQ(t.FindObject("Speaker"), child) << "inactive objects are found too";
  EXPECT_NE(t.FindComponent<AudioSource>("Speaker"), nullptr);
  // The child of Root has an AudioSource but Root itself has none, so the lookup must not descend
  // below the named object.
  EXPECT_EQ(t.FindComponent<AudioSource>("Root"), nullptr);
  EXPECT_EQ(t.FindObject("Nobody"), nullptr);
}

}  // namespace
}  // namespace engine
