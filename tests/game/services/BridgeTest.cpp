// The three host bridges: the commands and messages they send, the host's
// callback texts they take or refuse, and the rule that only the first copy
// of a bridge lives.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/GameComponents.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/services/CorvanDouyin.h"
#include "game/services/CorvanDouyinInstance.h"
#include "game/services/CorvanNative.h"
#include "game/services/CorvanNativeInstance.h"
#include "game/services/HostCallbackText.h"
#include "game/services/HostMessages.h"
#include "game/services/SimulatedPhoneHost.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/TestWorld.h"

namespace {

using com::corvan::CorvanAds;
using com::corvan::CorvanAdsInstance;
using com::corvan::CorvanDouyin;
using com::corvan::CorvanDouyinInstance;
using com::corvan::CorvanNative;
using com::corvan::CorvanNativeInstance;
using Received = std::vector<std::pair<int, std::string>>;

// The spacing is part of the contract: the board and share texts carry four spaces after the
// brace, the score text none. The score 9000000000 does not fit in 32 bits, and the promotion rows
// want floats in short form, 0.1 and 3.
TEST(HostMessagesTest, EveryMessageIsBuiltByteForByte) {
  struct Case {
    std::string built;
    const char* expected;
  };
  const Case cases[] = {
      {HostMessages::Event("gt_levelup", R"({"lev":3,"aflev":4})"),
       R"({"event":"gt_levelup","header":{},"params":{"lev":3,"aflev":4}})"},
      {HostMessages::Score("pelk_leaderboard", 9000000000LL),
       R"({"category":"pelk_leaderboard","score":9000000000})"},
      {HostMessages::Leaderboard("board", 2), R"({    "category": "board","timeScope": 2})"},
      {HostMessages::Notice("Come back!", 86400),
       R"({"key":"pelk_daily", "content":"Come back!", "isRepeat":true, "delayTim":86400, "badgeNum":1})"},
      {HostMessages::Share("Play me https://x", "/data/share.png"),
       R"({    "text": "Play me https://x",    "imgPath": "/data/share.png"})"},
      {HostMessages::Promotion(0.1f, -2.5f), R"({"x":0.1,"y":-2.5})"},
      {HostMessages::Promotion(3, 0), R"({"x":3,"y":0})"},
      // Outside text cannot break out of its string.
      {HostMessages::Share("a\"b\\c\nd", "p"), R"({    "text": "a\"b\\c\nd",    "imgPath": "p"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

// A number means something only together with its family: 100 initialises all three, while 101
// shows a banner, asks about recording or gets an item key. The values are written out here so
// that reordering or inserting a constant cannot quietly change what the host is told.
TEST(BridgeCommandCodes, AreTheHostsNumbers) {
  struct Code {
    int value;
    int expected;
  };
  const Code codes[] = {
      {CorvanAds::CA_INIT, 100},
      {CorvanAds::CA_SHOW_BANNER, 101},
      {CorvanAds::CA_HIDE_BANNER, 102},
      {CorvanAds::CA_SET_BANNER_PEC, 103},
      {CorvanAds::CA_IS_NGS_CACHE, 104},
      {CorvanAds::CA_SHOW_NGS, 105},
      {CorvanAds::CA_IS_AV_CACHE, 106},
      {CorvanAds::CA_SHOW_AV, 107},
      {CorvanAds::CA_ADD_UM_EVENT, 109},
      {CorvanAds::CA_START_UM_LEVEL, 110},
      {CorvanAds::CA_FAIL_UM_LEVEL, 111},
      {CorvanAds::CA_END_UM_LEVEL, 112},
      {CorvanAds::CA_GET_UM_OLPARAMS, 113},
      {CorvanAds::CA_ADD_UM_CALEVENT, 114},
      {CorvanAds::CA_LEAVE_GAME, 115},
      {CorvanAds::CA_SHOW_NATIVE, 116},
      {CorvanAds::CA_HIDE_NATIVE, 117},
      {CorvanAds::CA_GET_FIREBASE_OLPARAMS, 200},
      {CorvanAds::CA_IG_NGS, 0},
      {CorvanAds::CA_IG_RV, 1},
      {CorvanDouyin::CD_INIT, 100},
      {CorvanDouyin::CD_RECORD_READY, 101},
      {CorvanDouyin::CD_RECORD_START, 102},
      {CorvanDouyin::CD_RECORD_PAUSE, 103},
      {CorvanDouyin::CD_RECORD_RESUME, 104},
      {CorvanDouyin::CD_RECORD_STOP, 105},
      {CorvanDouyin::CD_SHARE_READY, 106},
      {CorvanDouyin::CD_SHARE, 107},
      {CorvanDouyin::CD_PROMOTION_SHOW, 108},
      {CorvanDouyin::CD_PROMOTION_HIDE, 109},
      {CorvanDouyin::CD_UPLOAD_EVENT, 110},
      {CorvanDouyin::CD_IG_RECORD, 0},
      {CorvanDouyin::CD_IG_SHARE, 1},
      {CorvanNative::CN_INIT, 100},
      {CorvanNative::CN_GETITEMKEY, 101},
      {CorvanNative::CN_UPLOADSCORE, 102},
      {CorvanNative::CN_UPLOADARCHIVE, 103},
      {CorvanNative::CN_MOREGAME, 104},
      {CorvanNative::CN_SHOWRANK, 105},
      {CorvanNative::CN_SHOWRATE, 106},
      {CorvanNative::CN_SHOWSHARE, 107},
      {CorvanNative::CN_TWITTERSHARE, 108},
      {CorvanNative::CN_FBLIKE, 109},
      {CorvanNative::CN_TWITTERFOLLOW, 110},
      {CorvanNative::CN_GETIEMIKEY, 111},
      {CorvanNative::CN_VIBRATE, 116},
      {CorvanNative::CN_CLIPBOARD, 117},
      {CorvanNative::CN_GETSHARELINK, 118},
      {CorvanNative::CN_GETLANGUAGE, 119},
      {CorvanNative::CN_GETLEADERSCORE, 120},
      {CorvanNative::CN_SHOWACHIEVEMENT, 121},
      {CorvanNative::CN_MAILUS, 122},
      {CorvanNative::CN_ADD_LOCALNOTICE, 123},
      {CorvanNative::CN_REMOVE_LOCALNOTICE, 124},
      {CorvanNative::CN_REGISTER_PHONECALL, 125},
      {CorvanNative::CN_UNREGISTER_PHONECALL, 126},
      {CorvanNative::CN_ISOTHERAUDIO, 127},
      {CorvanNative::CN_LOGIN_GAMECENTER, 128},
      {CorvanNative::CN_OTHER_GAME, 129},
      {CorvanNative::CN_REQUEST_LOCALNOTICE, 130},
      {CorvanNative::IG_GAMECENTER, 3},
      {CorvanNative::IG_GRANTEDNOTIFICATION, 4},
      {CorvanNative::IG_PHONECALL, 125},
  };
  // The message gives the row counted from 0, since the constants have no names at run time.
  for (size_t i = 0; i < std::size(codes); ++i)
    EXPECT_EQ(codes[i].value, codes[i].expected) << "row " << i;
  // Both sides are std::string, so the comparison looks at the characters. Two const char pointers
  // would be compared by address.
  const std::pair<std::string, std::string> keys[] = {
      {CorvanAds::CA_META_UmengID, "CA_UmengID"},
      {CorvanAds::CA_META_ApplovinID, "AppLovinSdkKey"},
      {CorvanDouyin::CD_ClientKey, "CD_ClientKey"},
      {CorvanAds::CorvanExtra, "CorvanExtra"},
      {CorvanNative::CN_META_FBLIKE, "CN_FBLIKE"},
      {CorvanNative::CN_META_TWFOLLOW, "CN_TWFOLLOW"},
      {CorvanNative::CN_META_ShareLink, "CN_ShareLink"}};
  for (const auto& [key, expected] : keys) EXPECT_EQ(key, expected);
}

// The type is what stands before the first comma, and the rest is passed on untouched: "0,a,b"
// gives type 0 with "a,b", and "1, true" keeps its space. Signs, leading zeros and blanks before
// the comma are refused, as is a number too large to hold.
TEST(HostCallbackTextTest, TakesEveryWellFormedTextOfTheFamilysTypes) {
  // The family's accepted types are handed to the parser, so "7,true" is refused for its unknown
  // type although its form is correct.
  const int types[] = {0, 1};
  struct Case {
    std::string text;
    std::optional<HostCallbackText::Parsed> parsed;
    const char* why;
  };
  // The row with the NUL passes its length, 7, because a string built without it would end at
  // "1,tr" and be accepted. The last row is two bytes over kMaxBytes, as its type and comma come
  // on top of the filling.
  const Case cases[] = {
      {"1,true", HostCallbackText::Parsed{1, "true"}, ""},
      {"1,false", HostCallbackText::Parsed{1, "false"}, ""},
      {"0,a,b", HostCallbackText::Parsed{0, "a,b"}, ""},
      {"0,", HostCallbackText::Parsed{0, ""}, ""},
      {"", std::nullopt, "no type code"},
      {"true", std::nullopt, "no type code"},
      {"01,true", std::nullopt, "not a plain number"},
      {"+1,true", std::nullopt, "not a plain number"},
      {" 1,true", std::nullopt, "not a plain number"},
      {"-1,true", std::nullopt, "not a plain number"},
      {"99999999999,true", std::nullopt, "not a plain number"},
      {",true", std::nullopt, "not a plain number"},
      {"7,true", std::nullopt, "unknown type code 7"},
      {"1, true", HostCallbackText::Parsed{1, " true"}, ""},
      {"1,cancel", HostCallbackText::Parsed{1, "cancel"}, ""},
      {"1,", HostCallbackText::Parsed{1, ""}, ""},
      {std::string("1,tr\0ue", 7), std::nullopt, "NUL"},
      {"0," + std::string(HostCallbackText::kMaxBytes, 'x'), std::nullopt, "too long"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(HostCallbackText::Parse(c.text, types, &why), c.parsed) << c.text.substr(0, 20);
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text.substr(0, 20) << ": " << why;
  }
}

// A NUL, a quote and a line break become \x00, \x22 and \x0a, which keeps an excerpt inside its
// quotes and on one line. Of a text of 16 << 20 = 16777216 bytes only the first kExcerptBytes are
// kept, followed by the full size.
TEST(HostCallbackTextTest, AnExcerptIsShortAndPrintable) {
  EXPECT_EQ(HostCallbackText::Excerpt("1,true"), "\"1,true\"");
  EXPECT_EQ(HostCallbackText::Excerpt(std::string("a\0\"\n", 4)), "\"a\\x00\\x22\\x0a\"");
  const std::string huge(16 << 20, 'x');
  EXPECT_EQ(HostCallbackText::Excerpt(huge),
            "\"" + std::string(HostCallbackText::kExcerptBytes, 'x') + "\"... (16777216 bytes)");
}

// Each bridge hands its family's well-formed texts to its subscribers and
// logs a malformed one in one short line.
TEST(BridgeCallbacks, ReachTheSubscribersOfTheirOwnFamilyOnly) {
  TestWorld t;
  Received got;
  // One recorder listens to all three bridges, so a text delivered by the wrong one would show up
  // in the result as well.
  auto record = [&](int type, const std::string& msg) { got.emplace_back(type, msg); };
  auto* ads = t.CreateObject("A")->AddComponent<CorvanAdsInstance>();
  auto* douyin = t.CreateObject("D")->AddComponent<CorvanDouyinInstance>();
  auto* native = t.CreateObject("N")->AddComponent<CorvanNativeInstance>();
  ads->mCallBack.Add(record);
  douyin->mCallBack.Add(record);
  native->mCallBack.Add(record);
  struct Case {
    engine::Component* bridge;
    const char* method;
    std::string text;
    Received expected;
  };
  // The same text can be right for one family and wrong for another: "1,true" reaches the ads
  // subscribers, but the native bridge, which takes 3, 4 and 125, drops it. A method name of
  // another family is ignored even on a text that is otherwise good.
  const Case cases[] = {
      {ads, "invokeAdsCallback", "1,true", {{1, "true"}}},
      {ads, "invokeAdsCallback", "0,closed", {{0, "closed"}}},
      {ads, "invokeAdsCallback", "01,true", {}},
      {ads, "invokeAdsCallback", "1, true", {{1, " true"}}},
      {ads, "invokeAdsCallback", "1,cancel", {{1, "cancel"}}},
      {ads, "invokeDouyinCallback", "1,true", {}},
      {douyin, "invokeDouyinCallback", "0,a,b", {{0, "a,b"}}},
      {douyin, "invokeDouyinCallback", "0,true", {{0, "true"}}},
      {douyin, "invokeDouyinCallback", "1,false", {{1, "false"}}},
      {douyin, "invokeDouyinCallback", "3,true", {}},
      {native, "invokeNativeCallback", "4,true", {{4, "true"}}},
      {native, "invokeNativeCallback", "3,player-1", {{3, "player-1"}}},
      {native, "invokeNativeCallback", "125,ringing", {{125, "ringing"}}},
      {native, "invokeNativeCallback", "4,", {{4, ""}}},
      {native, "invokeNativeCallback", "1,true", {}},
  };
  for (const Case& c : cases) {
    // The recorder is shared by the rows, so what an earlier row delivered has to go before the
    // next one.
    got.clear();
    c.bridge->OnHostMessage(c.method, c.text);
    EXPECT_EQ(got, c.expected) << c.method << " " << c.text;
  }

  // The capture starts only now, because the refused rows above write log lines too and exactly
  // one is expected below.
  engine::LogCapture log;
  got.clear();
  // The type and comma add two bytes to the 16777216 of filling, hence the 16777218 looked for in
  // the log line.
  ads->OnHostMessage("invokeAdsCallback", "1," + std::string(16 << 20, 'x'));
  EXPECT_TRUE(got.empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  // The line has to stay short however long the text was, and its size is reported as a number
  // instead.
  EXPECT_LT(log.Lines()[0].size(), 200u) << "the log shows the start of the text only";
  EXPECT_NE(log.Lines()[0].find("16777218 bytes"), std::string::npos) << log.Lines()[0];
}

// Creating the second copy must not disturb the first: alreadyCreate is already set, and the
// newcomer's object is gone after the next frame. The native bridge in the same world stays, so
// the mark is held per family and not shared.
TEST(BridgeLifetime, ASecondCopyRemovesItselfAndTheFirstKeepsItsSubscribers) {
  TestWorld t;
  auto* first = t.CreateObject("First")->AddComponent<CorvanAdsInstance>();
  Received got;
  first->mCallBack.Add([&](int type, const std::string& msg) { got.emplace_back(type, msg); });
  EXPECT_TRUE(CorvanAdsInstance::alreadyCreate);
  t.CreateObject("Second")->AddComponent<CorvanAdsInstance>();
  t.CreateObject("OtherFamily")->AddComponent<CorvanNativeInstance>();
  // The removal is looked for after a frame has passed, not directly after the second copy was
  // added.
  t.StepFrames(1);
  EXPECT_EQ(t.FindObject("Second"), nullptr);
  EXPECT_NE(t.FindObject("First"), nullptr);
  EXPECT_NE(t.FindObject("OtherFamily"), nullptr) << "each family keeps its own first copy";
  // One entry in the result shows that the subscription made before the second copy came and went
  // is still in place, and is served once.
  first->OnHostMessage("invokeAdsCallback", "1,true");
  EXPECT_EQ(got, (Received{{1, "true"}}));
}

// On the desktop even a scripted answer is not returned and no command is recorded, though the
// call still writes its log line. The phone half shows the same call with its answer.
TEST(BridgeCommands, ADesktopRunSendsNothingAndGetsNothing) {
  TestWorld t(TestWorld::OptionsFor(engine::RuntimePlatform::PC));
  t.host().SetAnswer(CorvanNative::kFamily, CorvanNative::CN_VIBRATE, "yes");
  engine::LogCapture log;
  EXPECT_EQ(CorvanNative::invokeNative(CorvanNative::CN_VIBRATE, "10"), "");
  EXPECT_TRUE(t.host().commands().empty());
  EXPECT_TRUE(log.Contains("invokeNative done! ret : "));

  // This world is built while the desktop one still exists, and the static invokeNative call has
  // to reach this newer one. The same log capture covers both calls.
  TestWorld phone(TestWorld::OptionsFor(engine::RuntimePlatform::Android));
  phone.host().SetAnswer(CorvanNative::kFamily, CorvanNative::CN_GETSHARELINK, "https://link");
  EXPECT_EQ(CorvanNative::invokeNative(CorvanNative::CN_GETSHARELINK, ""), "https://link");
  EXPECT_TRUE(log.Contains("invokeNative done! ret : https://link"));
}

// The recorder asks whether the host is ready and starts only on the exact text "true". Stop and
// pause before any start send nothing, and "True" with a capital is taken as a no, so the question
// itself is the only command.
TEST(BridgeCommands, RecordingCommandsNeedAStartTheHostAccepted) {
  TestWorld t(TestWorld::OptionsFor(engine::RuntimePlatform::IOS));
  auto* recorder = t.CreateObject("D")->AddComponent<CorvanDouyinInstance>();
  recorder->StopRecord();
  recorder->PauseRecord();
  t.host().SetAnswer(CorvanDouyin::kFamily, CorvanDouyin::CD_RECORD_READY, "True");
  recorder->StartRecord();
  EXPECT_FALSE(recorder->isStartedRecording);
  std::vector<int> sent;
  for (const auto& c : t.host().commands()) sent.push_back(c.type);
  EXPECT_EQ(sent, std::vector<int>{CorvanDouyin::CD_RECORD_READY}) << "only the question";

  t.host().ClearCommands();
  t.host().SetAnswer(CorvanDouyin::kFamily, CorvanDouyin::CD_RECORD_READY, "true");
  // An accepted start sends two commands, the question and the start. Pause, resume and the first
  // stop add one each, and the second stop adds none because recording has already ended.
  recorder->StartRecord();
  recorder->PauseRecord();
  recorder->ResumeRecord();
  recorder->StopRecord();
  recorder->StopRecord();
  // The promotion calls come after the stop on purpose: they are sent although no recording is
  // running.
  recorder->ShowPromotion(0.5f, 1);
  recorder->HidePromotion();
  sent.clear();
  for (const auto& c : t.host().commands()) sent.push_back(c.type);
  const std::vector<int> expected = {
      CorvanDouyin::CD_RECORD_READY,  CorvanDouyin::CD_RECORD_START,
      CorvanDouyin::CD_RECORD_PAUSE,  CorvanDouyin::CD_RECORD_RESUME,
      CorvanDouyin::CD_RECORD_STOP,   CorvanDouyin::CD_PROMOTION_SHOW,
      CorvanDouyin::CD_PROMOTION_HIDE};
  EXPECT_EQ(sent, expected) << "one stop for two calls";
  EXPECT_EQ(t.host().CommandsOf(CorvanDouyin::kFamily, CorvanDouyin::CD_PROMOTION_SHOW)[0].message,
            R"({"x":0.5,"y":1})");
}

// Analytics travel only where the recording service is offered: a Chinese
// interface on a phone.
TEST(BridgeCommands, EventsGoOnlyWhereTheServiceIsOffered) {
  for (const int language : {engine::language::kEnglish, engine::language::kChinese}) {
    // PlayerData_0 is a singleton that outlives each TestWorld, so it is reset before each
    // language's run, and once more after the loop to leave nothing for later tests.
    PlayerData_0::ResetInstance();
    TestWorld t(TestWorld::OptionsFor(engine::RuntimePlatform::Android, language),
                &RegisterGameComponents);
    ASSERT_TRUE(t.LoadScene("Main"));
    t.StepFrames(1);
    // The recorder is the copy that came up with the scene, not one created by the test.
    CorvanDouyinInstance* recorder = CorvanDouyinInstance::Kept();
    ASSERT_NE(recorder, nullptr);
    // The second argument does not travel: the message below carries an empty header object, while
    // the third argument arrives as params.
    recorder->UploadEvent("gt_test", "{\"ignored\":1}", "{\"lev\":1}");
    const auto events = t.host().CommandsOf(CorvanDouyin::kFamily, CorvanDouyin::CD_UPLOAD_EVENT);
    if (language == engine::language::kEnglish) {
      EXPECT_TRUE(events.empty());
    } else {
      // The scene may have sent events of its own, so only the last one is compared. The assertion
      // makes sure there is one before back() is called.
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.back().message, R"({"event":"gt_test","header":{},"params":{"lev":1}})");
    }
  }
  PlayerData_0::ResetInstance();
}

// Defaults apply field by field. In the row with wrong types ngsTim is still read as 80, while a
// quoted "false", the fraction 2.5, a 1 for a bool and 99999999999, too large for int32, each
// leave their field at its default.
TEST(AdPolicy, ReadsTheHostsTextKeepingDefaultsForWhatIsMissingOrWrong) {
  struct Case {
    const char* name;
    std::string text;
    AdData expected;
    bool logged;
  };
  // Sets all twelve fields compared below, so a key that the reader does not pick up shows as a
  // difference.
  AdData full;
  full.busyAd = false;
  full.isReview = false;
  full.reviewTim = 5;
  full.ngsCount = 2;
  full.minNgsTim = 30;
  full.ngsTim = 60;
  full.banner = false;
  full.rankScope = 1;
  full.SkinAdCount = 3;
  full.AttributeAdByRound = 4;
  full.dyRecordLimit = 6;
  full.tipRecord = 2;
  AdData onlyBusy;
  onlyBusy.busyAd = false;
  AdData typed;
  typed.ngsTim = 80;
  // Missing keys and unknown keys count as normal and are not logged, whereas a wrong type, a text
  // that is not a JSON object and 300 nested arrays all are. The nested row makes sure that deep
  // input ends in the defaults.
  const Case cases[] = {
      {"full",
       R"({"busyAd":false,"isReview":false,"reviewTim":5,"ngsCount":2,"minNgsTim":30,"ngsTim":60,
           "banner":false,"rankScope":1,"SkinAdCount":3,"AttributeAdByRound":4,"dyRecordLimit":6,
           "tipRecord":2,"unknownKey":"kept out"})",
       full, false},
      {"partial", R"({"busyAd":false})", onlyBusy, false},
      {"wrong_types", R"({"busyAd":"false","ngsCount":2.5,"minNgsTim":"40","ngsTim":80,
           "banner":1,"tipRecord":99999999999})",
       typed, true},
      {"not_json", "<html>503</html>", AdData{}, true},
      {"not_an_object", "[1,2]", AdData{}, true},
      {"too_deep", std::string(300, '[') + std::string(300, ']'), AdData{}, true},
  };
  for (const Case& c : cases) {
    // A fresh capture for each row keeps one row's log lines from counting for the next.
    engine::LogCapture log;
    const AdData got = CorvanAdsInstance::ReadPolicy(c.text);
    const AdData& e = c.expected;
    // The fields are listed by hand on both sides in the same order. A field added to AdData is
    // not compared until it is added to both lists.
    EXPECT_EQ(
        std::tie(got.busyAd, got.isReview, got.reviewTim, got.ngsCount, got.minNgsTim, got.ngsTim,
                 got.banner, got.rankScope, got.SkinAdCount, got.AttributeAdByRound,
                 got.dyRecordLimit, got.tipRecord),
        std::tie(e.busyAd, e.isReview, e.reviewTim, e.ngsCount, e.minNgsTim, e.ngsTim, e.banner,
                 e.rankScope, e.SkinAdCount, e.AttributeAdByRound, e.dyRecordLimit, e.tipRecord))
        << c.name;
    EXPECT_EQ(log.Lines().size() > 0, c.logged) << c.name;
  }
}

}  // namespace
