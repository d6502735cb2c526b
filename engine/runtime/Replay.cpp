/*
 * Turns a Replay into text and text back into a Replay. HeaderLine, FrameLine and EndLine each
 * build one line without needing the rest, so a run can be written while it goes on; Replay::Text
 * joins the same pieces for a replay held in memory. In the other direction Reader pulls lines
 * through NextLine, takes the header first, then frames in rising order, then the end line, and
 * fills the Replay as it checks. Both directions must agree on key names, list order and value
 * counts, so a change to one needs the matching change in the other.
 */
#include "engine/runtime/Replay.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;
using Type = InputEvent::Type;

constexpr const char* kMagic = "ringblade_replay";
// The bound on frame numbers when reading. It lies far inside int64_t, so last + 1 in Body cannot
// overflow.
constexpr int64_t kMaxFrame = 1'000'000'000;

// Input event kinds as the file names them.
struct Code {
  Type type;
  const char* name;
};
// One table serves both directions: CodeOf looks up the name to write, CodeNamed the type to read.
// A type without a row would be written with an empty code, which CodeNamed does not find.
constexpr Code kCodes[] = {
    {Type::KeyDown, "kd"},   {Type::KeyUp, "ku"},     {Type::MouseDown, "md"},
    {Type::MouseUp, "mu"},   {Type::MouseMove, "mm"}, {Type::TouchDown, "td"},
    {Type::TouchMove, "tm"}, {Type::TouchUp, "tu"},   {Type::TouchCancel, "tc"},
    {Type::Text, "tx"},      {Type::Wheel, "wh"},
};

const char* CodeOf(Type type) {
  for (const Code& c : kCodes)
    if (c.type == type) return c.name;
  return "";
}

// The result points into the static table and so stays valid; nullptr means no row has this name.
const Code* CodeNamed(const std::string& name) {
  for (const Code& c : kCodes)
    if (name == c.name) return &c;
  return nullptr;
}

bool IsKey(Type t) {
  return t == Type::KeyDown || t == Type::KeyUp;
}
bool IsMouseButton(Type t) {
  return t == Type::MouseDown || t == Type::MouseUp;
}
bool IsTouch(Type t) {
  return t == Type::TouchDown || t == Type::TouchMove || t == Type::TouchUp ||
         t == Type::TouchCancel;
}

// Builds the list that Reader::Input takes apart: the code, then the values of that kind. Button 0
// pressed at (10, 20) becomes ["md",0,10.0,20.0], a mouse move to the same place ["mm",10.0,20.0].
Json InputJson(const InputEvent& e) {
  Json a = Json::array({CodeOf(e.type)});
  if (IsKey(e.type)) {
    a.push_back(std::string(KeyName(e.key)));
  } else if (e.type == Type::Text) {
    a.push_back(e.codepoint);
  } else if (e.type == Type::Wheel) {
    a.push_back(e.wheel.x);
    a.push_back(e.wheel.y);
  } else {
    // The button or finger goes ahead of the position, so x sits at index 2 for these kinds and at
    // index 1 for a mouse move.
    if (IsMouseButton(e.type)) a.push_back(e.button);
    if (IsTouch(e.type)) a.push_back(e.finger);
    a.push_back(e.position.x);
    a.push_back(e.position.y);
  }
  return a;
}

Json AppJson(const ReplayEvent& e) {
  switch (e.kind) {
    case ReplayEvent::Kind::Resize:
      return Json::array({"size", e.width, e.height});
    case ReplayEvent::Kind::Pause:
      return Json::array({"pause"});
    default:
      // Resume ends up here. FrameLine sorts out Input and Host events before it calls this, so no
      // other kind arrives.
      return Json::array({"resume", e.secondsAway});
  }
}

// Reading: every check fails with the reason; Reader keeps the first.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // On failure the replay may be partly filled, so callers go by ok and not by the contents.
  ReplayRead Read() {
    ReplayRead r;
    if (!Header(r.replay) || !Body(r.replay)) {
      r.error = error_;
      return r;
    }
    r.ok = true;
    return r;
  }

 private:
  // Returns false so that a check can end in one statement. A second call replaces the message,
  // which lets a caller put a more exact reason over the one a helper has just set.
  bool Fail(const std::string& why) {
    error_ = "line " + std::to_string(line_) + ": " + why;
    return false;
  }

  // The next non-empty line as an object; false at the end of the text.
  bool NextLine(Json& out, bool& end) {
    while (pos_ < text_.size()) {
      size_t stop = text_.find('\n', pos_);
      // The last line may lack its line break; it then runs to the end of the text, and pos_ ends
      // up one past the size, which the loop condition takes as the end.
      if (stop == std::string_view::npos) stop = text_.size();
      std::string_view line = text_.substr(pos_, stop - pos_);
      pos_ = stop + 1;
      ++line_;
      if (line.empty()) continue;
      // With exceptions switched off, broken JSON comes back as a discarded value, which the next
      // line turns into an ordinary failure.
      out = Json::parse(line, nullptr, false);
      if (out.is_discarded() || !out.is_object()) return Fail("not a JSON object");
      end = false;
      return true;
    }
    end = true;
    return true;
  }

  bool Header(Replay& r) {
    Json h;
    bool end = false;
    // This replaces the message from NextLine: when even the first line is no JSON object, the
    // text is taken for something other than a replay, and a line number would not help.
    if (!NextLine(h, end)) return error_ = "not a replay (the first line is not one)", false;
    if (end) return error_ = "empty file", false;
    if (!h.contains(kMagic)) return error_ = "not a replay (no \"ringblade_replay\")", false;
    const Json& format = h[kMagic];
    if (!format.is_number_integer()) return Fail("the format is not a number");
    if (format.get<int64_t>() != Replay::kFormat)
      return Fail("replay format " + format.dump() + ", this game reads format " +
                  std::to_string(Replay::kFormat));
    // The chain stops at the first field that fails, so the error belongs to that field and later
    // ones stay unread.
    return Text(h, "game", r.game) && Seed(h, r) && Args(h, r) && Screen(h, r) && Glyphs(h, r) &&
           Text(h, "host_profile", r.hostProfile) && Profile(h, r);
  }

  bool Text(const Json& h, const char* key, std::string& out) {
    if (!h.contains(key) || !h[key].is_string())
      return Fail(std::string("\"") + key + "\" is missing or not a text");
    out = h[key].get<std::string>();
    return true;
  }

  bool Seed(const Json& h, Replay& r) {
    if (!Whole(h, "seed", 0, UINT32_MAX)) return false;
    r.seed = uint32_t(h["seed"].get<int64_t>());
    return true;
  }

  // Shared check for a required whole number. Once it has passed, the caller can read the key and
  // narrow the value without testing again.
  bool Whole(const Json& h, const char* key, int64_t min, int64_t max) {
    if (!h.contains(key) || !InRange(h[key], min, max))
      return Fail(std::string("\"") + key + "\" is missing or not a whole number from " +
                  std::to_string(min) + " to " + std::to_string(max));
    return true;
  }

  // Unsigned values are compared as unsigned, since one above INT64_MAX would turn negative if
  // read as int64_t and could slip under max. The cast of max relies on max not being negative,
  // which holds for the callers here; a min of zero or less is met by any unsigned value.
  static bool InRange(const Json& v, int64_t min, int64_t max) {
    if (v.is_number_unsigned()) {
      uint64_t u = v.get<uint64_t>();
      return u <= uint64_t(max) && (min <= 0 || u >= uint64_t(min));
    }
    return v.is_number_integer() && v.get<int64_t>() >= min && v.get<int64_t>() <= max;
  }

  bool Args(const Json& h, Replay& r) {
    if (!h.contains("args") || !h["args"].is_array()) return Fail("\"args\" is not a list");
    for (const Json& a : h["args"]) {
      if (!a.is_string()) return Fail("\"args\" holds something other than texts");
      r.args.push_back(a.get<std::string>());
    }
    return true;
  }

  bool Screen(const Json& h, Replay& r) {
    const Json* s = h.contains("screen") ? &h["screen"] : nullptr;
    if (!s || !s->is_array() || s->size() != 2 || !InRange((*s)[0], 16, 8192) ||
        !InRange((*s)[1], 16, 8192))
      return Fail("\"screen\" is not [width, height] in pixels from 16 to 8192");
    r.screenWidth = (*s)[0].get<int>();
    r.screenHeight = (*s)[1].get<int>();
    return true;
  }

  bool Glyphs(const Json& h, Replay& r) {
    std::string glyphs;
    if (!Text(h, "glyphs", glyphs)) return false;
    if (glyphs != "font" && glyphs != "fixed") return Fail("\"glyphs\" is neither font nor fixed");
    // Only two words are accepted above, so anything but "font" means "fixed" here.
    r.fontGlyphs = glyphs == "font";
    return true;
  }

  bool Profile(const Json& h, Replay& r) {
    if (!h.contains("profile") || !h["profile"].is_object())
      return Fail("\"profile\" is not an object");
    for (const auto& [key, value] : h["profile"].items()) {
      if (!value.is_string()) return Fail("the profile's \"" + key + "\" is not a text");
      r.profile.emplace_back(key, value.get<std::string>());
    }
    return true;
  }

  bool Body(Replay& r) {
    // Starting from 0 makes 1 the lowest frame a line may carry.
    int64_t last = 0;
    for (;;) {
      Json line;
      bool end = false;
      if (!NextLine(line, end)) return false;
      if (end)
        return Fail("truncated: no end line after frame " + std::to_string(last) +
                    " (the run that wrote it did not stop cleanly)");
      // The end line is told apart by its key, so this test comes before the one for "f". Success
      // also needs nothing but blank lines behind it.
      if (line.contains("end")) return End(line, last, r) && NothingAfter();
      // Frames must rise strictly: after frame 60, 61 or 75 is accepted, 60 again is not. That
      // rules out duplicates, so no frame's events or checksum are overwritten. The message set
      // here replaces the general one from Whole.
      if (!Whole(line, "f", last + 1, kMaxFrame))
        return Fail("expected a frame after " + std::to_string(last) + " or the end line");
      last = line["f"].get<int64_t>();
      if (!Frame(line, last, r)) return false;
    }
  }

  bool Frame(const Json& line, int64_t frame, Replay& r) {
    // The lists are read in the order app, host, in. Order within a list is kept, but how events
    // of different lists were interleaved is not stored.
    std::vector<ReplayEvent>& events = r.events[frame];
    if (!List(line, "app", events, &Reader::App) || !List(line, "host", events, &Reader::Host) ||
        !List(line, "in", events, &Reader::Input))
      return false;
    // The lookup above created an entry; a frame that carries only a checksum must not leave an
    // empty one in the map.
    if (events.empty()) r.events.erase(frame);
    if (line.contains("sum")) {
      uint64_t sum = 0;
      if (!Checksum(line["sum"], sum)) return false;
      r.checksums[frame] = sum;
    }
    return true;
  }

  using Item = bool (Reader::*)(const Json&, ReplayEvent&);
  // Reads one of a frame's three lists, handing each item to the given member function. A missing
  // key counts as an empty list, because FrameLine leaves empty lists out. Items are checked to be
  // non-empty lists first, so App and Input can look at a[0] at once.
  bool List(const Json& line, const char* key, std::vector<ReplayEvent>& out, Item item) {
    if (!line.contains(key)) return true;
    if (!line[key].is_array()) return Fail(std::string("\"") + key + "\" is not a list");
    for (const Json& a : line[key]) {
      ReplayEvent e;
      if (!a.is_array() || a.empty())
        return Fail(std::string("an item of \"") + key + "\" is not a list");
      if (!(this->*item)(a, e)) return false;
      out.push_back(e);
    }
    return true;
  }

  // Reads a coordinate or distance as a float, refusing magnitudes above 1e7. Leaves out untouched
  // on failure.
  static bool Number(const Json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e7) return false;
    out = float(d);
    return true;
  }

  bool Input(const Json& a, ReplayEvent& e) {
    const Code* code = a[0].is_string() ? CodeNamed(a[0].get<std::string>()) : nullptr;
    if (!code) return Fail("unknown input " + a[0].dump());
    InputEvent& in = e.input;
    in.type = code->type;
    // The number of values including the code itself: 2 for a key or text, 4 for a button or touch
    // (code, number, x, y), 3 for a wheel or mouse move. The exact match is what makes the fixed
    // indexes below valid.
    size_t fields = IsKey(in.type) || in.type == Type::Text      ? 2
                    : IsMouseButton(in.type) || IsTouch(in.type) ? 4
                                                                 : 3;
    if (a.size() != fields) return Fail("input " + a.dump() + " has the wrong number of values");
    bool ok = true;
    if (IsKey(in.type)) {
      // An empty name is let through as an input without a named key, while any other text must
      // lead KeyNamed to a key that is not None.
      ok = a[1].is_string() &&
           (a[1].get<std::string>().empty() || KeyNamed(a[1].get<std::string>()) != Key::None);
      if (ok) in.key = KeyNamed(a[1].get<std::string>());
    } else if (in.type == Type::Text) {
      // 0x10FFFF is the highest Unicode code point.
      ok = InRange(a[1], 0, 0x10FFFF);
      if (ok) in.codepoint = a[1].get<uint32_t>();
    } else if (in.type == Type::Wheel) {
      ok = Number(a[1], in.wheel.x) && Number(a[2], in.wheel.y);
    } else {
      // Index of x: it stays 1 for a mouse move and becomes 2 once a button or finger has been
      // read.
      size_t at = 1;
      if (IsMouseButton(in.type)) {
        ok = InRange(a[1], -1, 7);
        if (ok) in.button = a[1].get<int>();
        ++at;
      } else if (IsTouch(in.type)) {
        ok = InRange(a[1], 0, 1000000);
        if (ok) in.finger = a[1].get<int>();
        ++at;
      }
      ok = ok && Number(a[at], in.position.x) && Number(a[at + 1], in.position.y);
    }
    return ok || Fail("input " + a.dump() + " has a value out of range");
  }

  bool App(const Json& a, ReplayEvent& e) {
    std::string what = a[0].is_string() ? a[0].get<std::string>() : "";
    if (what == "size" && a.size() == 3 && InRange(a[1], 16, 8192) && InRange(a[2], 16, 8192)) {
      e.kind = ReplayEvent::Kind::Resize;
      e.width = a[1].get<int>();
      e.height = a[2].get<int>();
      return true;
    }
    if (what == "pause" && a.size() == 1) {
      e.kind = ReplayEvent::Kind::Pause;
      return true;
    }
    // The float serves only for the range check; the event takes the double from the JSON, so the
    // time away keeps its full precision.
    float away = 0;
    if (what == "resume" && a.size() == 2 && Number(a[1], away) && away >= 0) {
      e.kind = ReplayEvent::Kind::Resume;
      e.secondsAway = a[1].get<double>();
      return true;
    }
    return Fail("unknown window event " + a.dump());
  }

  bool Host(const Json& a, ReplayEvent& e) {
    if (a.size() != 3 || !a[0].is_string() || !a[1].is_string() || !a[2].is_string())
      return Fail("a host callback is not [object, method, message]");
    e.kind = ReplayEvent::Kind::Host;
    e.host = {a[0].get<std::string>(), a[1].get<std::string>(), a[2].get<std::string>()};
    return true;
  }

  bool Checksum(const Json& v, uint64_t& out) {
    std::string s = v.is_string() ? v.get<std::string>() : "";
    // With exactly 16 lower-case hexadecimal digits the value fits 64 bits, so stoull below
    // neither throws nor stops early.
    if (s.size() != 16 || s.find_first_not_of("0123456789abcdef") != std::string::npos)
      return Fail("a checksum is not 16 hexadecimal digits");
    out = std::stoull(s, nullptr, 16);
    return true;
  }

  bool End(const Json& line, int64_t last, Replay& r) {
    // The end may fall on the last written frame or later, because quiet frames have no line.
    // After a line for frame 75, an end at 75 or 80 passes and 74 fails.
    if (!Whole(line, "end", last, kMaxFrame))
      return Fail("the end frame comes before frame " + std::to_string(last));
    r.endFrame = line["end"].get<int64_t>();
    r.finished = line.value("finished", false) == true;
    r.crashed = line.value("crashed", false) == true;
    if (line.contains("sum")) {
      uint64_t sum = 0;
      if (!Checksum(line["sum"], sum)) return false;
      r.endChecksum = sum;
    }
    return true;
  }

  bool NothingAfter() {
    Json more;
    bool end = false;
    if (!NextLine(more, end)) return false;
    return end || Fail("lines after the end line");
  }

  // A view, not a copy: the text has to outlive the Reader.
  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 0;
  std::string error_;
};

}  // namespace

std::string ChecksumText(uint64_t checksum) {
  // Sixteen digits and the terminating zero. Leading zeros are kept, so 255 gives
  // 00000000000000ff, the fixed length that Reader::Checksum insists on.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(checksum));
  return text;
}

std::string Replay::HeaderLine() const {
  Json h;
  // Json here is the ordered kind, which writes keys as they were inserted, so the marker opens
  // the line.
  h[kMagic] = kFormat;
  h["game"] = game;
  h["seed"] = seed;
  h["args"] = args;
  h["screen"] = Json::array({screenWidth, screenHeight});
  h["glyphs"] = fontGlyphs ? "font" : "fixed";
  h["host_profile"] = hostProfile;
  Json p = Json::object();
  // If a key occurs twice in the profile, the later value wins.
  for (const auto& [key, value] : profile) p[key] = value;
  h["profile"] = p;
  // The replace handler puts U+FFFD in place of bytes that are not valid UTF-8, where the default
  // handler would throw. The dump is compact, so the line break added here is the only one in the
  // line.
  return h.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string Replay::FrameLine(int64_t frame, const std::vector<ReplayEvent>& events,
                              std::optional<uint64_t> checksum) {
  if (events.empty() && !checksum) return "";
  // Sorts the events into the three lists that Reader::Frame reads back; kinds other than Input
  // and Host share "app".
  Json app = Json::array(), host = Json::array(), in = Json::array();
  for (const ReplayEvent& e : events) {
    if (e.kind == ReplayEvent::Kind::Input)
      in.push_back(InputJson(e.input));
    else if (e.kind == ReplayEvent::Kind::Host)
      host.push_back(Json::array({e.host.target, e.host.method, e.host.message}));
    else
      app.push_back(AppJson(e));
  }
  Json line;
  line["f"] = frame;
  if (!app.empty()) line["app"] = app;
  if (!host.empty()) line["host"] = host;
  if (!in.empty()) line["in"] = in;
  if (checksum) line["sum"] = ChecksumText(*checksum);
  return line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string Replay::EndLine(int64_t frame, bool finished, uint64_t checksum) {
  Json line;
  line["end"] = frame;
  line["finished"] = finished;
  line["sum"] = ChecksumText(checksum);
  return line.dump() + "\n";
}

size_t Replay::CrashEndLine(int64_t frame, char* buffer, size_t size) {
  // Enough for the 19 digits of the largest int64_t.
  char digits[24];
  size_t n = 0;
  uint64_t f = frame > 0 ? uint64_t(frame) : 0;
  // Digits come out lowest first: 120 is stored as 0, 2, 1 and copied out from the back. The do
  // loop makes frame 0 yield one digit.
  do {
    digits[n++] = char('0' + f % 10);
    f /= 10;
  } while (f && n < sizeof digits);
  // The leading line break closes a line the crash may have cut off. If the previous line was
  // whole, it only makes a blank line, which the reader skips.
  static constexpr char kHead[] = "\n{\"end\":";
  static constexpr char kTail[] = ",\"crashed\":true}\n";
  size_t length = 0;
  // Drops what does not fit, so a small buffer gets a cut line but is not overrun. The longest
  // line takes 8 + 19 + 17 = 44 bytes.
  auto put = [&](char c) {
    if (length < size) buffer[length++] = c;
  };
  // The bound leaves out the array's terminating zero.
  for (size_t i = 0; i + 1 < sizeof kHead; ++i) put(kHead[i]);
  while (n) put(digits[--n]);
  for (size_t i = 0; i + 1 < sizeof kTail; ++i) put(kTail[i]);
  return length;
}

std::string Replay::Text() const {
  std::string text = HeaderLine();
  // The union of both maps in rising order, since a frame may have events, a checksum or both, and
  // the reader wants one line for each.
  std::set<int64_t> frames;
  for (const auto& [frame, list] : events) frames.insert(frame);
  for (const auto& [frame, sum] : checksums) frames.insert(frame);
  static const std::vector<ReplayEvent> kNone;
  for (int64_t f : frames) {
    auto e = events.find(f);
    auto sum = checksums.find(f);
    text += FrameLine(f, e == events.end() ? kNone : e->second,
                      sum == checksums.end() ? std::nullopt : std::optional(sum->second));
  }
  if (crashed) {
    char line[64];
    size_t n = CrashEndLine(endFrame, line, sizeof line);
    text.append(line + 1, n - 1);  // its leading line break ends a half-written line
  } else {
    text += EndLine(endFrame, finished, endChecksum.value_or(0));
  }
  return text;
}

ReplayRead ParseReplay(std::string_view text) {
  // Reader only views the text, but the result owns its strings, so the caller may drop the text
  // afterwards.
  return Reader(text).Read();
}

ReplayRead LoadReplay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  ReplayRead r;
  if (!in) {
    r.error = path + ": cannot be read";
    return r;
  }
  std::stringstream s;
  s << in.rdbuf();
  // The temporary string lives until the end of this statement, which is as long as the Reader
  // needs it.
  r = ParseReplay(s.str());
  if (!r.ok) r.error = path + ": " + r.error;
  return r;
}

}  // namespace engine
