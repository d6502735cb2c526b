// The simulated phone that answers like a real one: its profile file, its
// stateful services and the log of everything said between game and host.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/HostLog.h"
#include "game/services/CorvanAds.h"
#include "game/services/CorvanDouyin.h"
#include "game/services/CorvanNative.h"
#include "game/services/PhoneProfile.h"
#include "game/services/SimulatedPhoneHost.h"
#include "tests/engine/platform/TempFolder.h"

using engine::HostBridge;

using com::corvan::CorvanAds;
using com::corvan::CorvanDouyin;
using com::corvan::CorvanNative;
namespace {

// The three families keep their numbering apart: each has its own command types and its own
// callback target, so "1,true" to CorvanAdsInstance ends a video while the same text to
// CorvanDouyinInstance ends a share. A callback text is a type number, a comma and the result.
constexpr const char* kAds = HostBridge::kAds;
constexpr const char* kDouyin = HostBridge::kDouyin;
constexpr const char* kNative = HostBridge::kNative;

// Parses a profile that the test expects to be valid. The check does not stop the test, so after a
// refused text the run goes on with the profile as Parse left it, and later failures may only be
// consequences of this one.
PhoneProfile Profile(const std::string& text) {
  PhoneProfile profile;
  std::string error;
  EXPECT_TRUE(PhoneProfile::Parse(text, profile, &error)) << text << ": " << error;
  return profile;
}

// A phone playing the profile, stepped in frames of 1/60 s.
class Phone {
 public:
  explicit Phone(const std::string& profile) { host.UseProfile(Profile(profile)); }
  std::string Ask(const char* family, int type, const std::string& message = "") {
    return host.Invoke(family, type, message);
  }
  // The callback texts posted while the clock moves on that long.
  std::vector<std::string> Wait(double seconds) {
    // Callbacks are collected after each frame, so the texts come out in the order they were
    // posted. One posted during Ask itself is picked up by the first frame of the next Wait. The
    // callback's method name is left out of the text.
    std::vector<std::string> texts;
    // The half rounds to the nearest whole frame, so a product that lands just under an integer
    // does not lose one: 1.9 s is 114 frames, 1.05 s is 63 and 1.0 / 60 is exactly one.
    for (int frame = 0; frame < int(seconds * 60 + 0.5); ++frame) {
      host.BeginFrame(++frames, 1.0 / 60);
      for (const HostBridge::Callback& c : host.TakePending())
        texts.push_back(c.target + " " + c.message);
    }
    return texts;
  }
  SimulatedPhoneHost host;
  // Runs on across calls to Wait, so frame numbers keep rising for the whole life of the phone;
  // the first frame played is 1.
  int64_t frames = 0;
};

using Texts = std::vector<std::string>;

TEST(PhoneProfileTest, ReadsEveryKeyAndRefusesWhatIsNotAProfile) {
  PhoneProfile p = Profile(R"({"video": {"ready": false, "loadSeconds": 0.5, "playSeconds": 1,
      "results": ["abandoned", "watched"]}, "interstitial": {"showSeconds": 3},
      "policy": {"busyAd": false}, "recording": {"available": false, "clipSeconds": 2},
      "share": {"seconds": 4, "results": ["cancel"], "link": "L"},
      "notifications": {"granted": false}, "gameService": {"login": false},
      "inject": [{"atSeconds": 1.5, "family": "native", "text": "4,x", "repeat": 3}]})");
  EXPECT_FALSE(p.videoReady);
  EXPECT_EQ(p.videoLoadSeconds, 0.5);
  EXPECT_EQ(p.videoResults, (Texts{"abandoned", "watched"}));
  EXPECT_EQ(p.interstitialSeconds, 3);
  // The policy is written out again from the parsed object, which is why the space after the colon
  // in the profile is gone here.
  EXPECT_EQ(p.policy, R"({"busyAd":false})") << "an object is answered as its JSON text";
  EXPECT_FALSE(p.recordingAvailable);
  EXPECT_EQ(p.shareResults, Texts{"cancel"});
  EXPECT_EQ(p.shareLink, "L");
  EXPECT_FALSE(p.notificationsGranted);
  EXPECT_FALSE(p.gameServiceLogin);
  ASSERT_EQ(p.inject.size(), 1u);
  EXPECT_EQ(p.inject[0].repeat, 3);
  EXPECT_EQ(Profile(R"({"policy": "not json"})").policy, "not json") << "a text is answered as is";

  // An empty object is a complete profile: every key is optional, and a phone without settings has
  // videos that are watched to the end.
  const PhoneProfile defaults = Profile("{}");
  EXPECT_TRUE(defaults.videoReady);
  EXPECT_EQ(defaults.videoResults, Texts{"watched"});

  // A refused text and a fragment its error must contain, normally the path of the offending key,
  // with list entries counted from 0.
  struct Bad {
    const char* text;
    const char* names;
  };
  // A misspelt key is refused instead of ignored, or the profile would quietly play its defaults.
  // The last case is about a sum: each entry expands to 10 * 1048576 = 10485760 bytes, and six of
  // them (62914560) pass, since the error names the seventh, inject[6], which brings the total to
  // 73400320.
  const Bad bad[] = {
      {"[1]", "the profile"},
      {"{", "not JSON"},
      {R"({"vidoe": {}})", "vidoe"},
      {R"({"video": {"ready": "yes"}})", "video.ready"},
      {R"({"video": 3})", "video"},
      {R"({"video": {"results": []}})", "video.results"},
      {R"({"video": {"results": ["won"]}})", "video.results"},
      {R"({"share": {"seconds": -1}})", "share.seconds"},
      {R"({"inject": [{"family": "phone"}]})", "inject[0].family"},
      {R"({"inject": [{"repeat": 0}]})", "inject[0].repeat"},
      {R"({"inject": [{"family": "ads", "text": "0123456789", "repeat": 1048576},
                      {"family": "ads", "text": "0123456789", "repeat": 1048576},
                      {"family": "ads", "text": "0123456789", "repeat": 1048576},
                      {"family": "ads", "text": "0123456789", "repeat": 1048576},
                      {"family": "ads", "text": "0123456789", "repeat": 1048576},
                      {"family": "ads", "text": "0123456789", "repeat": 1048576},
                      {"family": "ads", "text": "0123456789", "repeat": 1048576}]})",
       "inject[6].repeat"},
  };
  for (const Bad& b : bad) {
    PhoneProfile untouched;
    // A marker that differs from the default, so that a Parse which filled in or reset the profile
    // before failing would be noticed.
    untouched.shareLink = "kept";
    std::string error;
    EXPECT_FALSE(PhoneProfile::Parse(b.text, untouched, &error)) << b.text;
    EXPECT_NE(error.find(b.names), std::string::npos) << b.text << " gave: " << error;
    EXPECT_EQ(untouched.shareLink, "kept") << "a refused profile changes nothing";
  }
}

TEST(PhoneProfileTest, LoadNamesTheFileThatCannotBeRead) {
  TempFolder folder;
  folder.Write("p.json", R"({"share": {"link": "x"}})");
  PhoneProfile p;
  std::string error;
  ASSERT_TRUE(PhoneProfile::Load(folder.File("p.json"), p, &error)) << error;
  EXPECT_EQ(p.shareLink, "x");
  EXPECT_FALSE(PhoneProfile::Load(folder.File("missing.json"), p, &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos);
  // This is valid JSON with an unknown key, so the failure comes from parsing and not from
  // reading. The error must name the file in that case too.
  folder.Write("bad.json", "{\"x\":1}");
  EXPECT_FALSE(PhoneProfile::Load(folder.File("bad.json"), p, &error));
  EXPECT_NE(error.find("bad.json"), std::string::npos);
}

TEST(PhoneServicesTest, AVideoLoadsAfterItIsAskedForThenPlaysAndReports) {
  // Each show that finds a video takes the next result from the list, so the three shows below end
  // as watched, abandoned and failed in that order.
  Phone phone(R"({"video": {"loadSeconds": 2, "playSeconds": 3,
                            "results": ["watched", "abandoned", "failed"]}})");
  EXPECT_EQ(phone.Ask(kAds, CorvanAds::CA_IS_AV_CACHE), "false")
      << "the first question starts the loading";
  // Loading takes 2 s, or 120 frames. After 114 frames the answer is still no, and the 12 frames
  // of the next wait carry it past the mark.
  phone.Wait(1.9);
  EXPECT_EQ(phone.Ask(kAds, CorvanAds::CA_IS_AV_CACHE), "false");
  phone.Wait(0.2);
  EXPECT_EQ(phone.Ask(kAds, CorvanAds::CA_IS_AV_CACHE), "true");

  phone.Ask(kAds, CorvanAds::CA_SHOW_AV);
  EXPECT_EQ(phone.Ask(kAds, CorvanAds::CA_IS_AV_CACHE), "false") << "the video is used up";
  // The 3 s of play are 180 frames: nothing may arrive in the first 174, and the result must come
  // within the next 12.
  EXPECT_EQ(phone.Wait(2.9), Texts{});
  EXPECT_EQ(phone.Wait(0.2), Texts{"CorvanAdsInstance 1,true"});

  // The question has to come before the wait, because it is what makes the phone load another
  // video.
  phone.Ask(kAds, CorvanAds::CA_IS_AV_CACHE);
  phone.Wait(2.1);
  phone.Ask(kAds, CorvanAds::CA_SHOW_AV);
  EXPECT_EQ(phone.Wait(3.1), Texts{"CorvanAdsInstance 1,false"}) << "abandoned after playing";

  phone.Ask(kAds, CorvanAds::CA_IS_AV_CACHE);
  phone.Wait(2.1);
  phone.Ask(kAds, CorvanAds::CA_SHOW_AV);
  // A failed video does not wait out its 3 s of play; the result is there after a single frame.
  EXPECT_EQ(phone.Wait(1.0 / 60), Texts{"CorvanAdsInstance 1,false"}) << "failed at once";

  // Nothing has asked for a video since the last show, so none was loaded. The phone still sends a
  // false result, so a game waiting for the outcome is not left hanging.
  EXPECT_EQ(phone.Ask(kAds, CorvanAds::CA_SHOW_AV), "");
  EXPECT_EQ(phone.Wait(1.0 / 60), Texts{"CorvanAdsInstance 1,false"}) << "no video to show";
}

TEST(PhoneServicesTest, AProfileWithoutVideosIsNeverReady) {
  Phone phone(R"({"video": {"ready": false}})");
  // This starts the loading on a phone that has videos; without it, the "false" at the end would
  // prove nothing about the profile.
  phone.Ask(kAds, CorvanAds::CA_IS_AV_CACHE);
  phone.Wait(10);
  EXPECT_EQ(phone.Ask(kAds, CorvanAds::CA_IS_AV_CACHE), "false");
}

TEST(PhoneServicesTest, InterstitialsPolicyBannerAndLeaderboard) {
  Phone phone(R"({"interstitial": {"showSeconds": 1}, "policy": {"banner": false}})");
  // The policy is handed out under this one key, and another key gets an empty answer.
  EXPECT_EQ(phone.Ask(kAds, CorvanAds::CA_GET_UM_OLPARAMS, "pelk_data"), R"({"banner":false})");
  EXPECT_EQ(phone.Ask(kAds, CorvanAds::CA_GET_UM_OLPARAMS, "other_key"), "");
  phone.Ask(kAds, CorvanAds::CA_SHOW_NGS);
  EXPECT_EQ(phone.Wait(1.05), Texts{"CorvanAdsInstance 0,closed"});
  phone.Ask(kAds, CorvanAds::CA_SHOW_BANNER);
  EXPECT_TRUE(phone.host.services()->bannerShown());
  phone.Ask(kAds, CorvanAds::CA_HIDE_BANNER);
  EXPECT_FALSE(phone.host.services()->bannerShown());
  // The score is kept as the exact message text, not taken apart into category and number.
  phone.Ask(kNative, CorvanNative::CN_UPLOADSCORE, "{\"category\":\"b\",\"score\":4}");
  EXPECT_EQ(phone.host.services()->scores(), Texts{"{\"category\":\"b\",\"score\":4}"});
  // The profile sets no link, so this is what the phone answers by default.
  EXPECT_EQ(phone.Ask(kNative, CorvanNative::CN_GETSHARELINK), "https://example.invalid/ringblade");
}

TEST(PhoneServicesTest, RecordingStartsPausesResumesAndStopsWithAClipToShare) {
  Phone phone(R"({"recording": {"clipSeconds": 0.5}, "share": {"seconds": 1,
                  "results": ["success", "cancel"]}})");
  EXPECT_EQ(phone.Ask(kDouyin, CorvanDouyin::CD_RECORD_READY), "true");
  EXPECT_EQ(phone.Ask(kDouyin, CorvanDouyin::CD_SHARE_READY), "false") << "nothing recorded yet";
  phone.Ask(kDouyin, CorvanDouyin::CD_RECORD_START);
  EXPECT_TRUE(phone.host.services()->recording());
  // A paused recording counts as not recording, so recording() alone cannot tell a pause from a
  // stop.
  phone.Ask(kDouyin, CorvanDouyin::CD_RECORD_PAUSE);
  EXPECT_FALSE(phone.host.services()->recording());
  phone.Ask(kDouyin, CorvanDouyin::CD_RECORD_RESUME);
  EXPECT_TRUE(phone.host.services()->recording());
  // The clip takes 0.5 s to finish after the stop; only its callback, type 0, makes sharing ready.
  phone.Ask(kDouyin, CorvanDouyin::CD_RECORD_STOP);
  EXPECT_EQ(phone.Wait(0.6), Texts{"CorvanDouyinInstance 0,true"});
  EXPECT_EQ(phone.Ask(kDouyin, CorvanDouyin::CD_SHARE_READY), "true");
  phone.Ask(kDouyin, CorvanDouyin::CD_SHARE);
  EXPECT_EQ(phone.Wait(1.05), Texts{"CorvanDouyinInstance 1,true"});
  // The second share takes the second result in the profile's list, and a cancelled share is
  // reported as false.
  phone.Ask(kDouyin, CorvanDouyin::CD_SHARE);
  EXPECT_EQ(phone.Wait(1.05), Texts{"CorvanDouyinInstance 1,false"}) << "cancelled in turn";

  phone.Ask(kDouyin, CorvanDouyin::CD_RECORD_STOP);
  // One second is twice the clip time, so a callback that was merely late would show up here.
  EXPECT_EQ(phone.Wait(1), Texts{}) << "a stop without a recording sends nothing";

  Phone unavailable(R"({"recording": {"available": false}})");
  EXPECT_EQ(unavailable.Ask(kDouyin, CorvanDouyin::CD_RECORD_READY), "false");
  unavailable.Ask(kDouyin, CorvanDouyin::CD_RECORD_START);
  EXPECT_FALSE(unavailable.host.services()->recording());
}

TEST(PhoneServicesTest, PermissionAndLoginAnswerAsTheProfileSays) {
  struct Case {
    const char* profile;
    Texts callbacks;
  };
  const Case cases[] = {
      {"{}", {"CorvanNativeInstance 4,true", "CorvanNativeInstance 3,true"}},
      {R"({"notifications": {"granted": false}, "gameService": {"login": false}})",
       {"CorvanNativeInstance 4,false", "CorvanNativeInstance 3,false"}},
  };
  for (const Case& c : cases) {
    Phone phone(c.profile);
    phone.Ask(kNative, CorvanNative::CN_REQUEST_LOCALNOTICE);
    phone.Ask(kNative, CorvanNative::CN_LOGIN_GAMECENTER);
    // Both answers arrive within one frame, in the order the commands were given. A refusal is
    // also sent as a callback, so the game hears back either way.
    EXPECT_EQ(phone.Wait(1.0 / 60), c.callbacks) << c.profile;
  }
}

TEST(PhoneServicesTest, InjectedTextsArriveAtTheirTimeInTheirOrder) {
  // The entries are deliberately out of time order. Delivery goes by time, and entries due at the
  // same moment keep their order in the list, so "b" comes before "xyxyxy". A repeat lengthens the
  // text of one callback; it does not send several.
  Phone phone(R"({"inject": [{"atSeconds": 1, "family": "ads", "text": "b"},
      {"atSeconds": 0.5, "family": "douyin", "text": "a"},
      {"atSeconds": 1, "family": "native", "text": "xy", "repeat": 3}]})");
  EXPECT_EQ(phone.Wait(0.55), Texts{"CorvanDouyinInstance a"});
  // The clock carries on from the first wait: 33 frames and then 30 make 1.05 s, just past the
  // entries due at 1 s.
  EXPECT_EQ(phone.Wait(0.5), (Texts{"CorvanAdsInstance b", "CorvanNativeInstance xyxyxy"}));
}

TEST(PhoneServicesTest, AScriptedAnswerStillWinsOverTheProfile) {
  Phone phone("{}");
  // Without the script this first question would be answered "false", as the video would only
  // start loading.
  phone.host.SetAnswer(kAds, CorvanAds::CA_IS_AV_CACHE, "true");
  EXPECT_EQ(phone.Ask(kAds, CorvanAds::CA_IS_AV_CACHE), "true");
  EXPECT_EQ(phone.host.CommandsOf(kAds, CorvanAds::CA_IS_AV_CACHE).size(), 1u);
}

TEST(SimulatedPhoneHostTest, AnswersFromItsScriptAndRecordsEveryCommand) {
  // No profile is set here, so the host has only its script to answer from.
  SimulatedPhoneHost host;
  EXPECT_EQ(host.Invoke(HostBridge::kAds, CorvanAds::CA_IS_AV_CACHE, ""), "")
      << "unscripted commands answer nothing";
  host.SetAnswer(HostBridge::kAds, CorvanAds::CA_IS_AV_CACHE, "true");
  host.SetAnswer(HostBridge::kDouyin, CorvanDouyin::CD_RECORD_READY, "false");
  EXPECT_EQ(host.Invoke(HostBridge::kAds, CorvanAds::CA_IS_AV_CACHE, ""), "true");
  EXPECT_EQ(host.Invoke(HostBridge::kDouyin, CorvanDouyin::CD_RECORD_READY, ""), "false");
  EXPECT_EQ(host.Invoke(HostBridge::kNative, CorvanNative::CN_SHOWRATE, ""), "")
      << "the family is part of the command";
  // Removes the scripted answer but not the history: the commands recorded so far are still
  // compared below.
  host.ClearScript(HostBridge::kAds, CorvanAds::CA_IS_AV_CACHE);
  EXPECT_EQ(host.Invoke(HostBridge::kAds, CorvanAds::CA_IS_AV_CACHE, "again"), "");

  const std::vector<SimulatedPhoneHost::Command> expected = {
      {HostBridge::kAds, CorvanAds::CA_IS_AV_CACHE, ""},
      {HostBridge::kAds, CorvanAds::CA_IS_AV_CACHE, ""},
      {HostBridge::kDouyin, CorvanDouyin::CD_RECORD_READY, ""},
      {HostBridge::kNative, CorvanNative::CN_SHOWRATE, ""},
      {HostBridge::kAds, CorvanAds::CA_IS_AV_CACHE, "again"},
  };
  EXPECT_EQ(host.commands(), expected);
  EXPECT_EQ(host.CommandsOf(HostBridge::kAds, CorvanAds::CA_IS_AV_CACHE).size(), 3u);
  EXPECT_EQ(host.PendingCount(), 0u);
}

TEST(SimulatedPhoneHostTest, QueuesItsScriptedCallbacksEachTimeTheCommandArrives) {
  SimulatedPhoneHost host;
  const HostBridge::Callback watched{"CorvanAds", "invokeAdsCallback", "1,true"};
  const HostBridge::Callback closed{"CorvanAds", "invokeAdsCallback", "0,"};
  host.AddCallbackOn(HostBridge::kAds, CorvanAds::CA_SHOW_AV, watched);
  host.AddCallbackOn(HostBridge::kAds, CorvanAds::CA_SHOW_AV, closed);
  host.Invoke(HostBridge::kAds, CorvanAds::CA_SHOW_AV, "");
  // A different command between the two shows, to prove that the callbacks belong to the show
  // command alone.
  host.Invoke(HostBridge::kAds, CorvanAds::CA_IS_AV_CACHE, "");
  host.Invoke(HostBridge::kAds, CorvanAds::CA_SHOW_AV, "");
  EXPECT_EQ(host.TakePending(),
            (std::vector<HostBridge::Callback>{watched, closed, watched, closed}));

  // Without arguments the whole script is dropped. The queue was already emptied by TakePending,
  // so a count of 0 means that the next show queued nothing.
  host.ClearScript();
  host.Invoke(HostBridge::kAds, CorvanAds::CA_SHOW_AV, "");
  EXPECT_EQ(host.PendingCount(), 0u);
}

TEST(HostLogTest, WritesCommandsAndCallbacksAsJsonLinesWithTheirFrame) {
  TempFolder folder;
  {
    // The inner scope ends the log before the file is read back. The host is declared after the
    // log and so is destroyed first, and never holds a pointer to a log that is gone.
    engine::HostLog log;
    std::string error;
    ASSERT_TRUE(log.Open(folder.File("host.log"), &error)) << error;
    SimulatedPhoneHost host;
    host.SetLog(&log);
    host.SetAnswer(kAds, CorvanAds::CA_IS_AV_CACHE, "true");
    // Sent before any BeginFrame, so it is logged under frame 0. Later commands take the frame
    // last begun, while Delivered is given its frame by the caller.
    host.Invoke(kAds, CorvanAds::CA_IS_AV_CACHE, "");
    host.BeginFrame(7, 1.0 / 60);
    host.Invoke(kNative, CorvanNative::CN_ADD_LOCALNOTICE, "say \"hi\"");
    log.Delivered(8, "CorvanAdsInstance", "invokeAdsCallback", std::string("1,t\0x", 5));
    log.Delivered(9, "T", "m", std::string(5000, 'z'));
  }
  std::istringstream lines(folder.Read("host.log"));
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  // Fatal, because the checks below index into the lines.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0],
            R"({"frame":0,"command":"_invokeAds","type":106,"message":"","answer":"true"})");
  EXPECT_EQ(
      got[1],
      R"({"frame":7,"command":"_invokeNative","type":123,"message":"say \"hi\"","answer":""})");
  EXPECT_EQ(
      got[2],
      R"({"frame":8,"callback":"CorvanAdsInstance","method":"invokeAdsCallback","message":"1,t\u0000x"})");
  // A text longer than kMaxText is cut to that length, and message_bytes then records its full
  // size. The shorter texts above carry no such field.
  EXPECT_EQ(got[3], R"({"frame":9,"callback":"T","method":"m","message":")" +
                        std::string(engine::HostLog::kMaxText, 'z') + R"(","message_bytes":5000})");

  // The log does not create missing folders, so opening fails and the error names the path.
  engine::HostLog unwritable;
  std::string error;
  EXPECT_FALSE(unwritable.Open(folder.File("no/such/folder/host.log"), &error));
  EXPECT_NE(error.find("host.log"), std::string::npos);
}

TEST(HostLogTest, AHugeTargetNameIsCutLikeAMessage) {
  TempFolder folder;
  {
    engine::HostLog log;
    ASSERT_TRUE(log.Open(folder.File("host.log"), nullptr));
    log.Delivered(1, std::string(1 << 20, 'n'), "m", "1,true");
    // Closing by hand gives a result to check, which the destructor could not. Both Open and Close
    // accept a null error pointer.
    ASSERT_TRUE(log.Close(nullptr));
  }
  const std::string line = folder.Read("host.log");
  // The bound leaves one kMaxText for the cut name and another for the rest of the line, far below
  // the 1048576 bytes of the full name.
  EXPECT_LT(line.size(), 2 * engine::HostLog::kMaxText) << "the whole name was written";
  EXPECT_NE(line.find(R"("callback_bytes":1048576)"), std::string::npos) << line.substr(0, 200);
}

TEST(HostLogTest, ALogThatDoesNotReachTheDiskFailsWhenClosed) {
  engine::HostLog log;
  std::string error;
  // On Linux this device can be opened, but every write to it fails as if the disk were full. The
  // lost line must therefore surface when the log is closed, with the system's own error text.
  ASSERT_TRUE(log.Open("/dev/full", &error)) << "the device takes the open: " << error;
  SimulatedPhoneHost host;
  host.SetLog(&log);
  host.Invoke(kAds, CorvanAds::CA_IS_AV_CACHE, "");
  EXPECT_FALSE(log.Close(&error));
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
}

}  // namespace
