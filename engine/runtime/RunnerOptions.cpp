/*
 * Turns command-line arguments into RunnerOptions by way of a table in which each flag has a name,
 * a value hint, a help text and a function that checks and stores its value. ParseRunnerOptions
 * finds the flag, fetches its value and applies it to a copy of the defaults, then runs the checks
 * that need all flags: first the orientation, then the combinations. The first problem ends
 * parsing with one error line. Accepted flags that affect play are also collected in playArgs, and
 * RunnerUsage prints the help from the same table.
 */
#include "engine/runtime/RunnerOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// An empty string means the value was accepted.
using Apply = std::function<std::string(RunnerOptions&, const std::string&)>;

// A row of the flag table. The value hint does double duty: the usage shows it, and its being null
// tells the parser to refuse a value.
struct Flag {
  const char* name;
  const char* value;  // shown in the usage; nullptr: the flag takes no value
  const char* help;
  Apply apply;
};

// Accepts the text only if all of it is a number in range. "12x" leaves characters over, an empty
// text has no digits and a number too big for int64_t sets ec, so all three give nullopt;
// from_chars also takes no leading space or plus sign.
std::optional<int64_t> ParseWhole(std::string_view text, int64_t min, int64_t max) {
  int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < min || n > max)
    return std::nullopt;
  return n;
}

// Makes an Apply that checks the range before it calls set, so set may narrow the number to the
// type its range fits. On failure it returns only what was expected; ParseRunnerOptions builds the
// sentence around it.
Apply WholeNumber(int64_t min, int64_t max, std::function<void(RunnerOptions&, int64_t)> set) {
  // Captures by value, because the function is kept in the static table long after min, max and
  // set have gone out of scope.
  return [=](RunnerOptions& o, const std::string& v) -> std::string {
    auto n = ParseWhole(v, min, max);
    if (!n) return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    set(o, *n);
    return "";
  };
}

Apply NonEmpty(std::function<void(RunnerOptions&, const std::string&)> set) {
  return [=](RunnerOptions& o, const std::string& v) -> std::string {
    // Catches the form with nothing after the equals sign, such as --record=.
    if (v.empty()) return "a non-empty value";
    set(o, v);
    return "";
  };
}

// Scene names become file names under the content folder: no way out of it.
bool IsPlainName(const std::string& name) {
  // The test on the first character refuses ".." and hidden names, the search refuses "a/b" and
  // "a\b". A dot further on, as in "arena.2", is allowed.
  return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

std::string ApplyScreenSize(RunnerOptions& o, const std::string& v) {
  const char* expected = "WIDTHxHEIGHT, each from 16 to 8192 (e.g. 1280x720)";
  // Splits at the first x: "1280x720" gives "1280" and "720", while "1280x720x2" leaves "720x2",
  // which is no whole number.
  size_t x = v.find('x');
  if (x == std::string::npos) return expected;
  auto w = ParseWhole(std::string_view(v).substr(0, x), 16, 8192);
  auto h = ParseWhole(std::string_view(v).substr(x + 1), 16, 8192);
  if (!w || !h) return expected;
  // Stored only after both numbers have passed, so a bad size changes nothing.
  o.runtime.screenWidth = int(*w);
  o.runtime.screenHeight = int(*h);
  o.runtime.mode = RunMode::Offscreen;
  return "";
}

// Exactly `digits` decimal digits.
std::optional<int64_t> Digits(std::string_view text, size_t digits) {
  // The length is checked here and the minimum of 0 refuses a text like "-5", which also has two
  // characters.
  if (text.size() != digits) return std::nullopt;
  return ParseWhole(text, 0, 99999);
}

std::string ApplyDate(RunnerOptions& o, const std::string& v) {
  const char* expected = "a calendar date YYYY-MM-DD, e.g. 2027-01-31";
  std::string_view t = v;
  // Fixes the layout before any cutting: with ten characters and dashes at 4 and 7, the pieces
  // start at 0, 5 and 8.
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return expected;
  auto year = Digits(t.substr(0, 4), 4), month = Digits(t.substr(5, 2), 2),
       day = Digits(t.substr(8, 2), 2);
  // The order matters: the three values are read only once they are known to exist. IsCalendarDate
  // then judges the day against its month and year.
  if (!year || !month || !day || !DateTime::IsCalendarDate(int(*year), int(*month), int(*day)))
    return expected;
  o.runtime.startDate = DateTime{int(*year), int(*month), int(*day)};
  return "";
}

std::string ApplyTime(RunnerOptions& o, const std::string& v) {
  const char* expected = "a time of day HH:MM from 00:00 to 23:59";
  std::string_view t = v;
  if (t.size() != 5 || t[2] != ':') return expected;
  auto hour = Digits(t.substr(0, 2), 2), minute = Digits(t.substr(3, 2), 2);
  if (!hour || !minute || *hour > 23 || *minute > 59) return expected;
  // Minutes since midnight: 08:30 gives 510, and 23:59 gives 1439, the highest value possible.
  o.runtime.startMinute = int(*hour * 60 + *minute);
  return "";
}

// Remembers that a flag was given, which its stored value alone may not tell. CheckTogether uses
// this list to look for --pilot.
void NoteGameFlag(RunnerOptions& o, const char* flag) {
  o.gameFlags.push_back(flag);
}

// The table is built on the first call and then shared, so the pointers FindFlag returns stay
// valid. Its order is the order of the usage text.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--headless", nullptr, "no window, no sound, fixed frame time",
       [](RunnerOptions& o, const std::string&) {
         // A later --offscreen would overwrite the mode, so the parser notes both flags separately
         // to catch the pair.
         o.runtime.mode = RunMode::Headless;
         return std::string();
       }},
      {"--offscreen", "WxH", "draw with the software renderer at W by H pixels, no window",
       ApplyScreenSize},
      {"--screenshot", "FILE", "write a PNG of the last frame (after --frames N)",
       NonEmpty([](RunnerOptions& o, const std::string& v) { o.screenshot = v; })},
      {"--frames", "N", "stop after N frames",
       WholeNumber(1, 100000000, [](RunnerOptions& o, int64_t n) { o.frames = int(n); })},
      {"--seed", "N", "fixed seed: the same flags give the same run",
       WholeNumber(0, UINT32_MAX,
                   [](RunnerOptions& o, int64_t n) { o.runtime.seed = uint32_t(n); })},
      {"--date", "YYYY-MM-DD", "the game's local date at the start (noon unless --time)",
       ApplyDate},
      {"--time", "HH:MM", "the game's local time of day at the start", ApplyTime},
      {"--autoplay", nullptr, "the player's fighter and the menus play themselves",
       [](RunnerOptions& o, const std::string&) {
         o.runtime.launch.autoplay = true;
         NoteGameFlag(o, "--autoplay");
         return std::string();
       }},
      {"--pilot", "ai|novice|idle",
       "with --autoplay: who steers the player (the enemies' logic, a newcomer, nobody)",
       [](RunnerOptions& o, const std::string& v) {
         // Checked before anything is stored. That --pilot also needs --autoplay is left to
         // CheckTogether, since --autoplay may come later on the line.
         if (v != "ai" && v != "novice" && v != "idle") return std::string("ai, novice or idle");
         o.runtime.launch.pilot = v;
         NoteGameFlag(o, "--pilot");
         return std::string();
       }},
      {"--dev", nullptr, "developer run: the developer keys and panels act",
       [](RunnerOptions& o, const std::string&) {
         o.runtime.launch.dev = true;
         NoteGameFlag(o, "--dev");
         return std::string();
       }},
      {"--rounds", "N", "stop after N finished rounds",
       WholeNumber(1, 1000000,
                   [](RunnerOptions& o, int64_t n) {
                     o.runtime.launch.rounds = int(n);
                     NoteGameFlag(o, "--rounds");
                   })},
      {"--map", "NAME", "the map the menu starts on (one the game has)",
       NonEmpty([](RunnerOptions& o, const std::string& v) {
         o.runtime.launch.map = v;
         NoteGameFlag(o, "--map");
       })},
      {"--lang", "en|zh", "interface language",
       [](RunnerOptions& o, const std::string& v) {
         if (v == "en")
           o.runtime.language = language::kEnglish;
         else if (v == "zh")
           o.runtime.language = language::kChineseSimplified;
         else
           return std::string("en or zh");
         return std::string();
       }},
      {"--orientation", "landscape|portrait", "screen shape (sets the default size)",
       [](RunnerOptions& o, const std::string& v) {
         if (v != "portrait" && v != "landscape") return std::string("landscape or portrait");
         // Only noted here; ApplyOrientation turns the screen once all flags are read, because
         // --offscreen may still follow.
         o.orientation = v;
         return std::string();
       }},
      {"--platform", "pc|android|ios", "the platform the game believes it runs on",
       [](RunnerOptions& o, const std::string& v) {
         // Whether --host-profile fits the platform is likewise decided after the last flag, so
         // the two can be given in either order.
         if (v == "pc")
           o.runtime.platform = RuntimePlatform::PC;
         else if (v == "android")
           o.runtime.platform = RuntimePlatform::Android;
         else if (v == "ios")
           o.runtime.platform = RuntimePlatform::IOS;
         else
           return std::string("pc, android or ios");
         return std::string();
       }},
      {"--host-profile", "FILE", "how the simulated phone answers (phone platforms)",
       NonEmpty([](RunnerOptions& o, const std::string& v) { o.runtime.hostProfile = v; })},
      {"--host-log", "FILE", "write every host command and callback there, one JSON line each",
       NonEmpty([](RunnerOptions& o, const std::string& v) { o.runtime.hostLog = v; })},
      {"--data-dir", "DIR",
       "where the profile and the log of the last 3 runs (ringblade.log) are kept",
       NonEmpty([](RunnerOptions& o, const std::string& v) { o.runtime.dataDir = v; })},
      {"--report", "json", "one JSON line per finished round, then a summary line",
       [](RunnerOptions& o, const std::string& v) {
         // The flag has a single format but still requires it to be named.
         if (v != "json") return std::string("json");
         o.runtime.launch.report = true;
         return std::string();
       }},
      {"--restore-profile", "N",
       "put back kept copy N (1 the newest) of a profile that could not be read",
       WholeNumber(1, 1000,
                   [](RunnerOptions& o, int64_t n) {
                     o.runtime.launch.restoreProfile = int(n);
                     NoteGameFlag(o, "--restore-profile");
                   })},
      {"--scene", "NAME", "start in this scene of content/scenes/",
       [](RunnerOptions& o, const std::string& v) {
         if (!IsPlainName(v)) return std::string("a scene name without folders");
         o.runtime.scene = v;
         return std::string();
       }},
      {"--record", "FILE", "write this run's replay there (seed, flags, profile, every input)",
       NonEmpty([](RunnerOptions& o, const std::string& v) { o.record = v; })},
      {"--replay", "FILE", "play a replay back with no other input; exit 1 where it drifts",
       NonEmpty([](RunnerOptions& o, const std::string& v) { o.replay = v; })},
      {"--rerecord", "FILE", "play a replay's input into this game and write it anew",
       NonEmpty([](RunnerOptions& o, const std::string& v) { o.rerecord = v; })},
      {"--verbose", nullptr,
       "every log line on the terminal too (always in ringblade.log in the data folder; the "
       "terminal shows warnings and errors)",
       [](RunnerOptions& o, const std::string&) {
         o.verbose = true;
         return std::string();
       }},
      {"--help", nullptr, "print this list and exit",
       [](RunnerOptions& o, const std::string&) {
         // Parsing goes on after this, so a mistake elsewhere on the line is still reported as an
         // error.
         o.help = true;
         return std::string();
       }},
  };
  return flags;
}

// Flags that choose how a run is shown, reported or stored, not how it
// plays; every other flag changes play and travels in its replay.
bool LeavesPlayAlone(std::string_view name) {
  // Flags are taken to change play unless listed here, so a new flag that only affects display,
  // reports or storage has to be added by hand, or its name and value end up in playArgs.
  for (std::string_view f :
       {"--headless", "--offscreen", "--screenshot", "--frames", "--report", "--data-dir",
        "--host-log", "--record", "--replay", "--rerecord", "--verbose", "--help"})
    if (name == f) return true;
  return false;
}

// Needs the exact name, with any "=value" already cut off; abbreviations are not found.
const Flag* FindFlag(std::string_view name) {
  for (const Flag& f : Flags())
    if (name == f.name) return &f;
  return nullptr;
}

// Adds the program name and the hint about --help, so callers pass only the middle of the message.
RunnerParse Fail(std::string error) {
  RunnerParse r;
  r.error = "ringblade: " + std::move(error) + " (see --help)";
  return r;
}

// The orientation turns the default screen round; an explicit offscreen
// size of the other shape is a mistake.
std::string ApplyOrientation(RunnerOptions& o, bool offscreenGiven) {
  if (o.orientation.empty()) return "";
  bool portrait = o.orientation == "portrait";
  // References into the options, so the swap below changes the stored size.
  int& w = o.runtime.screenWidth;
  int& h = o.runtime.screenHeight;
  // True when the screen already has the wanted shape. For portrait, 1280x720 does not, and is
  // swapped to 720x1280. A square counts as landscape, so portrait with an offscreen size of
  // 720x720 is refused.
  if (portrait == (h > w)) return "";
  if (offscreenGiven) return "--orientation " + o.orientation + " contradicts the --offscreen size";
  std::swap(w, h);
  return "";
}

// Combinations that no single flag can judge.
std::string CheckTogether(const RunnerOptions& o, bool offscreenGiven, bool headlessGiven,
                          bool hostProfileGiven) {
  // Uses the noted flags and not the mode, which holds just the last of the two.
  if (offscreenGiven && headlessGiven) return "--headless and --offscreen exclude each other";
  if (hostProfileGiven && o.runtime.platform == RuntimePlatform::PC)
    return "--host-profile needs a phone platform (--platform android or ios)";
  const bool pilotGiven =
      std::find(o.gameFlags.begin(), o.gameFlags.end(), "--pilot") != o.gameFlags.end();
  if (pilotGiven && !o.runtime.launch.autoplay) return "--pilot needs --autoplay";
  // Looks at the final mode, so it also applies when headless came from the defaults.
  if (!o.screenshot.empty() && o.runtime.mode == RunMode::Headless)
    return "--screenshot needs a drawing run (--offscreen WxH or a window), not --headless";
  // Counts how many of the three file names are set; one or none is fine.
  if (int(!o.record.empty()) + int(!o.replay.empty()) + int(!o.rerecord.empty()) > 1)
    return "--record, --replay and --rerecord exclude each other";
  return "";
}

}  // namespace

RunnerParse ParseRunnerOptions(const std::vector<std::string>& args,
                               const RunnerOptions& defaults) {
  // Flags overwrite a copy, and an error returns without it, so half-applied options do not reach
  // the caller.
  RunnerOptions options = defaults;
  bool offscreenGiven = false, headlessGiven = false, hostProfileGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only the first equals sign separates: "--seed=7" gives "--seed" and "7", and "--map=a=b"
    // gives the value "a=b". Without one, substr takes the whole argument as the name.
    size_t eq = arg.find('=');
    std::string name = arg.substr(0, eq);
    const Flag* flag = FindFlag(name);
    if (!flag) {
      // Searching backwards from position 0 tests only the start of the argument, so "foo" is an
      // unexpected argument and "-x" an unknown flag.
      if (arg.rfind("-", 0) != 0) return Fail("unexpected argument '" + arg + "'");
      return Fail("unknown flag " + name);
    }
    std::string value;
    // A value comes from behind the equals sign or from the next argument, which is consumed
    // whatever it looks like: in "--seed --dev" the seed is "--dev" and fails as a number.
    if (flag->value) {
      if (eq != std::string::npos)
        value = arg.substr(eq + 1);
      else if (i + 1 < args.size())
        value = args[++i];
      else
        return Fail(name + " needs a value: " + flag->value);
    } else if (eq != std::string::npos) {
      return Fail(name + " takes no value");
    }
    // When a flag is repeated, the function runs again and the later value replaces the earlier
    // one.
    std::string problem = flag->apply(options, value);
    if (!problem.empty())
      return Fail("bad value for " + name + ": '" + value + "' (expected " + problem + ")");
    // Reached only for accepted values. Name and value are stored as two entries, so "--seed=7"
    // and "--seed 7" leave the same list, in the order given.
    if (!LeavesPlayAlone(name)) {
      options.playArgs.push_back(name);
      if (flag->value) options.playArgs.push_back(value);
    }
    offscreenGiven |= name == "--offscreen";
    headlessGiven |= name == "--headless";
    hostProfileGiven |= name == "--host-profile";
  }
  // Runs before the combination checks, so a wrong shape is reported ahead of flags that exclude
  // each other.
  std::string shape = ApplyOrientation(options, offscreenGiven);
  if (!shape.empty()) return Fail(shape);
  std::string together = CheckTogether(options, offscreenGiven, headlessGiven, hostProfileGiven);
  if (!together.empty()) return Fail(together);
  RunnerParse r;
  r.ok = true;
  r.options = std::move(options);
  return r;
}

std::string RunnerUsage() {
  std::string text =
      "usage: ringblade [flags]\n"
      "With no flags the game opens in a window.\n\n";
  for (const Flag& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
    // Pads short flags so the help texts line up: "  --seed N" has 10 characters and gets 24
    // spaces. A longer entry is not cut, and the space added below still separates it from its
    // help.
    if (left.size() < 34) left.resize(34, ' ');
    text += left + " " + f.help + "\n";
  }
  return text;
}

}  // namespace engine
