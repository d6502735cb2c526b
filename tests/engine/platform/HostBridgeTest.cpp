/*
 * Checks how callbacks from the host travel into the world. Posting puts them in the HostBridge's
 * queue, and HostCallbackSystem, registered with the World, hands them to the components of the
 * named object when a frame is stepped. The fixture ties one host, one system and one world
 * together, and its components write into one shared journal, so comparing a single list proves
 * both delivery and order. The last two tests leave the world out: one sends commands to
 * DesktopHost and expects silence, the other drains the queue while two threads fill it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/HostCallbackSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using engine::DesktopHost;
using engine::HostBridge;
using engine::HostCallbackSystem;
using engine::World;

// Components live outside the unnamed namespace, where clang would flag
// their unused kTypeName constant.

// Writes every host message and every Update into one shared journal.
class HostListener : public engine::Component {
  RB_COMPONENT(HostListener)
 public:
  HostListener() = default;
  HostListener(std::string label, std::vector<std::string>* journal)
      : label(std::move(label)), journal(journal) {}
  void OnHostMessage(const std::string& method, const std::string& message) override {
    journal->push_back(label + " " + method + " " + message);
  }

  std::string label;
  // Borrowed, not owned. It must be set before a message arrives, because OnHostMessage uses it
  // unchecked.
  std::vector<std::string>* journal = nullptr;
};

// Marks the frames in the journal and, when asked, sends a command from
// inside its Update.
class HostFrameMarker : public engine::Component {
  RB_COMPONENT(HostFrameMarker)
 public:
  HostFrameMarker() = default;
  HostFrameMarker(std::vector<std::string>* journal, HostBridge* host)
      : journal(journal), host(host) {}
  void Update() override {
    journal->push_back("update " + std::to_string(++frames));
    // The line above has already counted this frame, so sendOnFrame = 1 fires in the very first
    // Update. The default of -1 never matches, as the count starts at 1 and goes up.
    if (frames == sendOnFrame) host->Invoke(HostBridge::kAds, 107, "");
  }

  std::vector<std::string>* journal = nullptr;
  HostBridge* host = nullptr;
  int frames = 0;
  int sendOnFrame = -1;
};

namespace {

using Callback = HostBridge::Callback;

// A host that answers every command by posting the callbacks it was given.
class CallingBackHost : public HostBridge {
 public:
  std::vector<Callback> onEveryCommand;

 protected:
  std::string Answer(const std::string&, int, const std::string&) override {
    // Posting happens while the command is still being answered, so the callback enters the queue
    // in the middle of the sender's Update.
    for (const Callback& callback : onEveryCommand) Post(callback);
    return "";
  }
};

class HostCallbackTest : public ::testing::Test {
 protected:
  HostCallbackTest() : system(host) {
    world.AddSystem(&system);
    engine::SceneObject* ads = world.scene().CreateObject("CorvanAds");
    // Two listeners on one object show that a message reaches both of them, in the order they were
    // added.
    ads->AddComponent<HostListener>("ads-1", &journal);
    ads->AddComponent<HostListener>("ads-2", &journal);
    world.scene().CreateObject("Other")->AddComponent<HostListener>("other", &journal);
    marker = world.scene().CreateObject("Frames")->AddComponent<HostFrameMarker>(&journal, &host);
  }

  // The order of these members matters. They are built from top to bottom, so host exists when
  // system takes it, and destroyed from bottom to top, so world and its components go before the
  // system, host and journal they point to.
  std::vector<std::string> journal;
  CallingBackHost host;
  HostCallbackSystem system;
  World world;
  HostFrameMarker* marker = nullptr;
};

TEST_F(HostCallbackTest, CallbacksReachTheNamedObjectsComponentsInOrderBeforeTheFrame) {
  host.Post({"CorvanAds", "invokeAdsCallback", "1,true"});
  host.Post({"Other", "invokeNativeCallback", "4,true"});
  host.Post({"CorvanAds", "invokeAdsCallback", "0,a,b"});
  EXPECT_TRUE(journal.empty()) << "nothing is delivered before a frame";

  // The first frame empties the queue before its Update, and the second finds nothing left to
  // deliver, so it adds only "update 2".
  world.StepFrames(2);
  const std::vector<std::string> expected = {
      "ads-1 invokeAdsCallback 1,true",
      "ads-2 invokeAdsCallback 1,true",
      "other invokeNativeCallback 4,true",
      "ads-1 invokeAdsCallback 0,a,b",
      "ads-2 invokeAdsCallback 0,a,b",
      "update 1",
      "update 2",
  };
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(host.PendingCount(), 0u);
}

TEST_F(HostCallbackTest, AnAnswerPostedDuringAFrameArrivesAtTheStartOfTheNext) {
  host.onEveryCommand = {{"CorvanAds", "invokeAdsCallback", "1,false"}};
  marker->sendOnFrame = 1;
  // Frame 1 starts with an empty queue and its Update sends the command; the posted answer then
  // waits until frame 2, where it comes ahead of "update 2".
  world.StepFrames(2);
  const std::vector<std::string> expected = {"update 1", "ads-1 invokeAdsCallback 1,false",
                                             "ads-2 invokeAdsCallback 1,false", "update 2"};
  EXPECT_EQ(journal, expected);
}

TEST_F(HostCallbackTest, InactiveObjectsStillHearTheHost) {
  world.scene().Find("Other")->SetActive(false);
  host.Post({"Other", "invokeNativeCallback", "3,"});
  world.StepFrames(1);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "other invokeNativeCallback 3,");
}

TEST_F(HostCallbackTest, ACallbackForAnUnknownObjectIsLoggedAndDropped) {
  engine::LogCapture log;
  // The unknown target is posted first, so the delivery to "Other" also proves that a dropped
  // callback does not hold up those behind it.
  host.Post({"Nobody", "invokeAdsCallback", "1,true"});
  host.Post({"Other", "invokeNativeCallback", "4,false"});
  world.StepFrames(1);
  EXPECT_TRUE(log.Contains("Nobody"));
  const std::vector<std::string> expected = {"other invokeNativeCallback 4,false", "update 1"};
  EXPECT_EQ(journal, expected);
  world.StepFrames(1);
  EXPECT_EQ(journal.back(), "update 2");
  EXPECT_EQ(log.Lines().size(), 1u) << "dropped for good, not retried";
}

TEST_F(HostCallbackTest, AHugeUnknownNameIsCutInTheLogLikeAMessage) {
  engine::LogCapture log;
  // 1 << 20 is 1048576, the byte count the log line must still report after cutting the text.
  host.Post({std::string(1 << 20, 'N'), std::string(1 << 20, 'm'), "1,true"});
  world.StepFrames(1);
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0];
  // Both the name and the method are huge, so the limit of four excerpts leaves room for two cut
  // strings and the wording around them. A failure prints 200 characters at most, to keep an uncut
  // line out of the test output.
  EXPECT_LT(line.size(), 4 * engine::kExcerptBytes) << line.substr(0, 200);
  EXPECT_NE(line.find("NNNN"), std::string::npos) << line;
  EXPECT_NE(line.find("(1048576 bytes)"), std::string::npos) << line;
}

TEST(DesktopHostTest, AnswersNothingToEveryFamilyAndNeverCallsBack) {
  DesktopHost host;
  for (const char* family : {HostBridge::kAds, HostBridge::kDouyin, HostBridge::kNative})
    for (int type : {100, 106, 116, 118})
      EXPECT_EQ(host.Invoke(family, type, "10"), "") << family << " " << type;
  EXPECT_EQ(host.PendingCount(), 0u);
}

TEST(HostBridgeQueueTest, CallbacksPostedFromOtherThreadsAreAllKeptInTheirOrder) {
  DesktopHost host;
  constexpr int kPerThread = 2000;
  auto post = [&](const std::string& target) {
    for (int i = 0; i < kPerThread; ++i) host.Post({target, "m", std::to_string(i)});
  };
  std::vector<Callback> taken;
  std::thread a(post, "a"), b(post, "b");
  // Draining runs while both threads may still be posting, so a batch can have any size, even
  // none. The loop ends once 2 * 2000 = 4000 callbacks have come out.
  while (taken.size() < 2 * kPerThread) {
    std::vector<Callback> batch = host.TakePending();
    taken.insert(taken.end(), batch.begin(), batch.end());
  }
  a.join();
  b.join();
  ASSERT_EQ(taken.size(), 2u * kPerThread);
  // The two threads may interleave in any way, so order is checked per target: each has its own
  // counter, and its messages must read 0, 1, 2 and so on.
  int next[2] = {0, 0};
  for (const Callback& c : taken) {
    int& expected = next[c.target == "a" ? 0 : 1];
    EXPECT_EQ(c.message, std::to_string(expected++));
  }
}

}  // namespace
