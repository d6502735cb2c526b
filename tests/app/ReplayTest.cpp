// Replays: every kind of outside input recorded by one run reaches the game
// the same way, frame by frame, when the replay is played back; a file
// that is not a whole replay is refused with the reason.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/ISettingsStore.h"
#include "engine/runtime/Replay.h"
#include "engine/runtime/Runtime.h"
#include "tests/app/RunnerProcess.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using Type = InputEvent::Type;

// Base of the event builders below: fields a builder does not set keep InputEvent's defaults, and
// the position is the origin unless given.
InputEvent Event(Type type, float x = 0, float y = 0) {
  InputEvent e;
  e.type = type;
  e.position = {x, y};
  return e;
}
InputEvent KeyEvent(Type type, Key key) {
  InputEvent e = Event(type);
  e.key = key;
  return e;
}
InputEvent Button(Type type, int button, float x, float y) {
  InputEvent e = Event(type, x, y);
  e.button = button;
  return e;
}
InputEvent Finger(Type type, int finger, float x, float y) {
  InputEvent e = Event(type, x, y);
  e.finger = finger;
  return e;
}
// Takes a full 32-bit code point, so a character beyond 16 bits such as 0x1F600 travels as one
// event, not as a surrogate pair.
InputEvent Typed(uint32_t c) {
  InputEvent e = Event(Type::Text);
  e.codepoint = c;
  return e;
}
InputEvent Wheel(float x, float y) {
  InputEvent e = Event(Type::Wheel);
  e.wheel = {x, y};
  return e;
}

// The pause callbacks the world raised, in order.
class PauseLog final : public WorldSystem {
 public:
  // The text is never cleared. Each frame's snapshot therefore carries the whole pause history,
  // and a lost, doubled or reordered callback shows in every later frame too.
  void ApplicationPause(World&, bool paused) override { text += paused ? "P" : "R"; }
  std::string text;
};

// How the outside world looked to the game after one frame.
std::string Seen(World& w, const PauseLog& pauses) {
  // Flattens the state into one string so two runs can be compared frame by frame and a mismatch
  // prints readably. Floats use the stream's default six significant digits, so 719.9f appears as
  // 719.9.
  const InputState& in = *w.Service<InputState>();
  std::ostringstream s;
  // Starts at 1 to skip the key value 0. Idle keys print nothing; a key that is held and went down
  // this frame prints its name followed by 110 for held, down and up.
  for (int k = 1; k < int(Key::Count); ++k)
    if (in.GetKey(Key(k)) || in.GetKeyDown(Key(k)) || in.GetKeyUp(Key(k)))
      s << KeyName(Key(k)) << in.GetKey(Key(k)) << in.GetKeyDown(Key(k)) << in.GetKeyUp(Key(k))
        << " ";
  for (int b = 0; b < 3; ++b)
    s << in.GetMouseButton(b) << in.GetMouseButtonDown(b) << in.GetMouseButtonUp(b);
  s << " mouse " << in.mousePosition().x << "," << in.mousePosition().y;
  s << " wheel " << in.mouseScrollDelta().x << "," << in.mouseScrollDelta().y << " text";
  // Code points print as numbers, so 'a' shows as 97 and 0x4E2D as 20013.
  for (uint32_t c : in.textThisFrame()) s << " " << c;
  for (const Touch& t : in.touches())
    s << " touch " << t.fingerId << ":" << int(t.phase) << "@" << t.position.x << ","
      << t.position.y;
  s << " screen " << w.device().screenWidth << "x" << w.device().screenHeight;
  // The clock is included so that time skipped during a pause must also be reproduced, not just
  // the callbacks.
  s << " pauses " << pauses.text << " clock " << w.clock().UtcNow().ToString();
  return s.str();
}

// One kind of outside input: the events its source delivers, what the
// window does just before frame `next`, the phone's profile.
struct Kind {
  // Names both the test and its scratch folder, so it must be unique among the rows.
  const char* name;
  std::vector<ScriptedInputSource::Timed> events;
  // May be empty, which Play checks before calling it. It runs only while recording.
  std::function<void(Runtime&, int64_t next)> window;
  const char* hostProfile;
};

// Must stay above the last scripted frame, which is 9 in the resize row, or later inputs would
// never be played.
constexpr int kFrames = 30;

// Each test calls Play twice, first to record and then to play back, and compares the two lists of
// snapshots.
class ReplayRoundTrip : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { dir_ = ScratchDir(std::string("replay_") + GetParam().name); }

  // Both runs start from these options and differ only in recordPath or replay. The host profile
  // is given to playback as well, because the host's callbacks are checked against the recorded
  // ones.
  RuntimeOptions Options() const {
    RuntimeOptions o = TestWorld::DefaultOptions();
    o.hostProfileText = GetParam().hostProfile;
    return o;
  }

  // Plays kFrames frames; what the game saw in each.
  std::vector<std::string> Play(const RuntimeOptions& options, IInputSource* source, bool window) {
    RuntimeBackends backends = TestWorld::Backends();
    backends.input = source;
    Runtime runtime(options, backends);
    EXPECT_EQ(runtime.fatalError(), "");
    // The world owns the log, so this pointer is valid only while the runtime lives, which covers
    // the loop below.
    auto* pauses = runtime.world().OwnService(std::make_unique<PauseLog>());
    std::vector<std::string> seen;
    for (int64_t f = 1; f <= kFrames; ++f) {
      // The window acts before the frame it is numbered for, so a resize at 5 is already in place
      // when frame 5 runs. Counting from 1 matches the numbers in the failure messages.
      if (window && GetParam().window) GetParam().window(runtime, f);
      runtime.Frame();
      seen.push_back(Seen(runtime.world(), *pauses));
    }
    runtime.EndRun(false);
    // Overwritten by each call to Play, so after both runs it holds the playback's drift. It has
    // to be copied out here because the runtime is destroyed on return.
    drift_ = runtime.replayDrift();
    return seen;
  }

  std::filesystem::path dir_;
  std::string drift_;
};

TEST_P(ReplayRoundTrip, PlaysBackWhatTheGameSawFrameByFrame) {
  ScriptedInputSource script;
  for (const auto& t : GetParam().events) script.Add(t.frame, t.event);
  RuntimeOptions recording = Options();
  recording.recordPath = (dir_ / "run.rbr").string();
  // Window events come from outside only in this run. Playback passes false, so its resizes and
  // pauses can come from nowhere but the replay.
  std::vector<std::string> recorded = Play(recording, &script, true);

  ReplayRead read = LoadReplay(recording.recordPath);
  ASSERT_TRUE(read.ok) << read.error;
  RuntimeOptions playing = Options();
  // Only a pointer is stored, so the loaded replay has to outlive the playback run.
  playing.replay = &read.replay;
  ScriptedInputSource other;  // playback listens to nothing but the replay
  // No row uses Q, so if live input leaked into playback, the key would show up in the snapshots
  // from frame 3.
  other.Add(3, KeyEvent(Type::KeyDown, Key::Q));
  std::vector<std::string> played = Play(playing, &other, false);

  EXPECT_EQ(drift_, "");
  // Stops here on a length mismatch, since the loop below indexes both lists.
  ASSERT_EQ(played.size(), recorded.size());
  for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], recorded[i]) << "frame " << i + 1;
}

// Turns the window to portrait and back to landscape, with several frames in between to show that
// the new size holds.
void Resize(Runtime& r, int64_t next) {
  if (next == 5) r.WindowResized(600, 1000);
  if (next == 9) r.WindowResized(1000, 600);
}
void PauseAndResume(Runtime& r, int64_t next) {
  if (next == 6) r.SetPaused(true, 0);
  // 86400 seconds is one day, and the extra half second checks that a fractional absence is kept
  // too.
  if (next == 7) r.SetPaused(false, 86400.5);  // a night away: the game's day moves on
}

// The rows go for the awkward cases: several events in one frame, whose order matters, such as
// Escape down and up at 6; keys never released, such as Space and F9; fractional positions; a
// second finger that comes and goes while the first is still down; and a touch that is cancelled
// instead of lifted.
INSTANTIATE_TEST_SUITE_P(
    EachKindOfInput, ReplayRoundTrip,
    ::testing::Values(
        Kind{"keys",
             {{2, KeyEvent(Type::KeyDown, Key::W)},
              {2, KeyEvent(Type::KeyDown, Key::Space)},
              {4, KeyEvent(Type::KeyUp, Key::W)},
              {6, KeyEvent(Type::KeyDown, Key::Escape)},
              {6, KeyEvent(Type::KeyUp, Key::Escape)},
              {8, KeyEvent(Type::KeyDown, Key::F9)}},
             {},
             ""},
        Kind{"mouse",
             {{2, Event(Type::MouseMove, 100.25f, 200.5f)},
              {3, Button(Type::MouseDown, 0, 101, 201)},
              {4, Event(Type::MouseMove, 0.1f, 719.9f)},
              {5, Button(Type::MouseUp, 0, 0.1f, 719.9f)},
              {6, Button(Type::MouseDown, 1, 640, 360)},
              {6, Button(Type::MouseUp, 1, 640, 360)},
              {7, Wheel(0, -2)}},
             {},
             ""},
        Kind{"touches",
             {{2, Finger(Type::TouchDown, 0, 100, 100)},
              {3, Finger(Type::TouchMove, 0, 130.5f, 90)},
              {3, Finger(Type::TouchDown, 1, 900, 200)},
              {4, Finger(Type::TouchUp, 1, 900, 200)},
              {5, Finger(Type::TouchCancel, 0, 131, 91)},
              {7, Finger(Type::TouchDown, 2, 10, 10)},
              {7, Finger(Type::TouchUp, 2, 10, 10)}},
             {},
             ""},
        Kind{"text", {{2, Typed('a')}, {2, Typed(0x4E2D)}, {3, Typed(0x1F600)}}, {}, ""},
        Kind{"window_resizes", {}, &Resize, ""}, Kind{"pauses", {}, &PauseAndResume, ""},
        Kind{"host_callbacks",
             {},
             {},
             R"({"inject": [{"atSeconds": 0.1, "family": "ads", "text": "1,true"},
                            {"atSeconds": 0.2, "family": "douyin", "text": "0,a,b"}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// A host that calls otherwise than the recording is a drift at that frame.
TEST(ReplayHost, ACallbackOtherThanTheRecordedOneIsADriftAtItsFrame) {
  RuntimeOptions o = TestWorld::DefaultOptions();
  o.hostProfileText = R"({"inject": [{"atSeconds": 0.1, "family": "ads", "text": "1,true"}]})";
  o.recordPath = (ScratchDir("replay_host_drift") / "run.rbr").string();
  {
    // The inner scope destroys the recording runtime before its file is read back.
    Runtime runtime(o, TestWorld::Backends());
    for (int i = 0; i < 20; ++i) runtime.Frame();
    runtime.EndRun(false);
  }
  std::string text = ReadFile(o.recordPath);
  size_t at = text.find("1,true", text.find('\n'));  // in the frames, not the header
  ASSERT_NE(at, std::string::npos) << text;
  // The replacement has the same six characters in length and leaves the JSON intact, so the
  // replay still parses and only the callback's content differs.
  text.replace(at, 6, "1,fals");
  ReplayRead read = ParseReplay(text);
  ASSERT_TRUE(read.ok) << read.error;
  // Events are keyed by frame in order, and the edited callback is the only input this test
  // arranges, so the first key is its frame.
  const int64_t frame = read.replay.events.begin()->first;
  RuntimeOptions p = TestWorld::DefaultOptions();
  // Playback keeps the original profile: the host sends "1,true" again while the edited replay
  // expects "1,fals".
  p.hostProfileText = o.hostProfileText;
  p.replay = &read.replay;
  Runtime runtime(p, TestWorld::Backends());
  for (int i = 0; i < 20 && runtime.replayDrift().empty(); ++i) runtime.Frame();
  // Searching backwards from position 0 tests for a prefix. The colon after the number keeps frame
  // 1 from matching frame 12.
  EXPECT_EQ(runtime.replayDrift().rfind("drifted at frame " + std::to_string(frame) + ":", 0), 0u)
      << runtime.replayDrift();
}

// The starting profile travels in the replay: playback starts from it, in
// memory, whatever the settings of the machine playing it.
TEST(ReplayProfile, PlaybackStartsFromTheRecordedProfile) {
  Replay replay;
  // The first value is itself JSON, so its quotes must survive being written into the replay text
  // and read back.
  replay.profile = {{"GameFile", "{\"Money\":77}"}, {"key_x", "1"}};
  replay.endFrame = 1;
  ReplayRead read = ParseReplay(replay.Text());
  ASSERT_TRUE(read.ok) << read.error;
  RuntimeOptions p = TestWorld::DefaultOptions();
  p.replay = &read.replay;
  Runtime runtime(p, TestWorld::Backends());
  // No frame is run, so this sees the profile exactly as the runtime was started with it.
  EXPECT_EQ(runtime.world().Service<ISettingsStore>()->Entries(), replay.profile);
}

TEST(ReplayText, ACrashedRunEndsWithACrashLineThatReadsBack) {
  Replay r;
  r.events[4].push_back({});
  // The end may equal the last frame that has events; an end before it is refused, as the
  // end_before_last_frame row shows.
  r.endFrame = 4;
  r.crashed = true;
  ReplayRead read = ParseReplay(r.Text());
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_TRUE(read.replay.crashed);
  EXPECT_EQ(read.replay.endFrame, 4);
  EXPECT_FALSE(read.replay.endChecksum);
}

struct Broken {
  const char* name;
  std::string text;
  const char* error;  // how the reason starts
};

std::string Header() {
  Replay r;
  r.seed = 5;
  return r.HeaderLine();
}
// A header line with one field's value replaced.
std::string HeaderWith(const std::string& field, const std::string& value) {
  std::string h = Header();
  // The 3 covers the two quotes and the colon: for seed, 4 + 3 skips the seven characters of
  // "seed": and lands on the value.
  size_t at = h.find("\"" + field + "\":") + field.size() + 3;
  // A list or object ends at its first closing bracket, and any other value stops before the next
  // comma or brace. This suits flat values only; a nested one would be cut short.
  size_t end = h[at] == '['   ? h.find(']', at) + 1
               : h[at] == '{' ? h.find('}', at) + 1
                              : h.find_first_of(",}", at);
  return h.substr(0, at) + value + h.substr(end);
}

// A valid ending for the rows, so that each fails for its own flaw. Frames up to 3 fit before it,
// while the row with frame 9 relies on this end coming too early.
const std::string kEnd = "{\"end\":3,\"finished\":false,\"sum\":\"0000000000000001\"}\n";

class ReplayReading : public ::testing::TestWithParam<Broken> {};

TEST_P(ReplayReading, RefusesWhatIsNotAWholeReplay) {
  ReplayRead r = ParseReplay(GetParam().text);
  EXPECT_FALSE(r.ok);
  // Compares only the start of the reason, which for most rows includes the line number, so a
  // refusal at the wrong line fails too.
  EXPECT_EQ(r.error.rfind(GetParam().error, 0), 0u) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayReading,
    ::testing::Values(
        Broken{"empty", "", "empty file"}, Broken{"not_text", "\x89PNG\x01\x02", "not a replay"},
        Broken{"other_json", "{\"video\":{}}\n" + kEnd, "not a replay"},
        Broken{"unknown_version", HeaderWith("ringblade_replay", "99") + kEnd,
               "line 1: replay format 99, this game reads format 1"},
        Broken{"seed_out_of_range", HeaderWith("seed", "-1") + kEnd, "line 1: \"seed\""},
        Broken{"screen_too_small", HeaderWith("screen", "[0,720]") + kEnd, "line 1: \"screen\""},
        Broken{"unknown_glyphs", HeaderWith("glyphs", "\"wide\"") + kEnd, "line 1: \"glyphs\""},
        Broken{"profile_not_texts", HeaderWith("profile", "{\"GameFile\":3}") + kEnd,
               "line 1: the profile's \"GameFile\""},
        Broken{"truncated_after_header", Header(), "line 1: truncated"},
        Broken{"truncated_mid_line", Header() + "{\"f\":2,\"in\":[[\"kd\",", "line 2: not a JSON"},
        Broken{"truncated_after_frames", Header() + "{\"f\":2,\"in\":[[\"kd\",\"A\"]]}\n",
               "line 2: truncated"},
        Broken{"frames_out_of_order",
               Header() + "{\"f\":3,\"in\":[]}\n{\"f\":2,\"in\":[]}\n" + kEnd,
               "line 3: expected a frame after 3"},
        Broken{"unknown_key", Header() + "{\"f\":2,\"in\":[[\"kd\",\"Pedal\"]]}\n" + kEnd,
               "line 2: input"},
        Broken{"unknown_input", Header() + "{\"f\":2,\"in\":[[\"zz\",1]]}\n" + kEnd,
               "line 2: unknown input"},
        Broken{"position_not_a_number", Header() + "{\"f\":2,\"in\":[[\"mm\",\"x\",1]]}\n" + kEnd,
               "line 2: input"},
        Broken{"touch_without_finger", Header() + "{\"f\":2,\"in\":[[\"td\",1,2]]}\n" + kEnd,
               "line 2: input"},
        Broken{"unknown_window_event", Header() + "{\"f\":2,\"app\":[[\"fly\"]]}\n" + kEnd,
               "line 2: unknown window event"},
        Broken{"bad_host_callback", Header() + "{\"f\":2,\"host\":[[\"A\",1]]}\n" + kEnd,
               "line 2: a host callback"},
        Broken{"bad_checksum", Header() + "{\"f\":2,\"sum\":\"xyz\"}\n" + kEnd,
               "line 2: a checksum"},
        Broken{"end_before_last_frame", Header() + "{\"f\":9,\"in\":[]}\n" + kEnd,
               "line 3: the end frame"},
        Broken{"lines_after_end", Header() + kEnd + "{\"f\":9}\n", "line 3: lines after"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
