#pragma once
// A replay: what a run needs to be played again exactly. The seed and the
// flags that change play, the screen, the simulated phone's profile and the
// player's profile at the start, then, frame by frame, everything that came
// from outside (input, window changes, host callbacks) and a checksum of the
// scene every kChecksumEvery frames, so that a run that goes another way
// names the first frame where it did.
//
// The file is text, one JSON object a line: the header, one line for each
// frame that had anything to keep, and an end line. A file without its end
// line is truncated.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/HostBridge.h"

namespace engine {

// Something the outside world did just before or during one frame.
struct ReplayEvent {
  enum class Kind { Input, Resize, Pause, Resume, Host };
  Kind kind = Kind::Input;
  InputEvent input;           // Input
  int width = 0, height = 0;  // Resize: the window's new size
  double secondsAway = 0;     // Resume: the clock moves on by the time spent away
  HostBridge::Callback host;  // Host: a callback as it was delivered
};

struct Replay {
  static constexpr int kFormat = 1;
  static constexpr int64_t kChecksumEvery = 60;

  std::string game;  // the version of the game that recorded it
  uint32_t seed = 0;
  // The flags that change play, as given, seed and clock included; the
  // simulated phone's profile travels as its text instead of its path.
  std::vector<std::string> args;
  int screenWidth = 1280, screenHeight = 720;
  // Text was measured with the real font (a window, an offscreen surface)
  // rather than the fixed-width stand-in: layout follows the widths, so a
  // replay is played back with the glyphs it was recorded with.
  bool fontGlyphs = false;
  std::string hostProfile;  // empty: a desktop run, or a phone with no profile
  std::vector<std::pair<std::string, std::string>> profile;  // the settings at the start

  std::map<int64_t, std::vector<ReplayEvent>> events;  // by frame, in the order they came
  std::map<int64_t, uint64_t> checksums;               // after the frame
  int64_t endFrame = 0;
  bool finished = false;  // the game had played what it was asked to
  bool crashed = false;
  std::optional<uint64_t> endChecksum;

  std::string HeaderLine() const;
  // One frame's line; empty when the frame has nothing to keep.
  static std::string FrameLine(int64_t frame, const std::vector<ReplayEvent>& events,
                               std::optional<uint64_t> checksum);
  static std::string EndLine(int64_t frame, bool finished, uint64_t checksum);
  // The end line a crashed run gets, written into buffer without allocating
  // (from a signal handler); its length.
  static size_t CrashEndLine(int64_t frame, char* buffer, size_t size);
  // The whole file.
  std::string Text() const;
};

struct ReplayRead {
  bool ok = false;
  Replay replay;
  std::string error;  // one line, when !ok
};

// Reads a replay's text; anything but a whole replay of this format is an
// error naming the line.
ReplayRead ParseReplay(std::string_view text);
// The same for a file; the error names it.
ReplayRead LoadReplay(const std::string& path);

std::string ChecksumText(uint64_t checksum);

}  // namespace engine
