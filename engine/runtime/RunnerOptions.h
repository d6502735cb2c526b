#pragma once
#include <string>
#include <vector>

#include "engine/runtime/RuntimeOptions.h"

namespace engine {

// Everything the `ringblade` command line says.
struct RunnerOptions {
  RuntimeOptions runtime;
  int frames = 0;  // 0: until the game ends (a fixed limit when there is none)
  std::string screenshot;
  std::string orientation;  // "landscape", "portrait" or empty (the window decides)
  bool help = false;
  bool verbose = false;  // every log line on the terminal too
  std::string record;    // --record FILE
  std::string replay;    // --replay FILE
  std::string rerecord;  // --rerecord FILE
  // The flags given that change play, each followed by its value: what a
  // replay keeps.
  std::vector<std::string> playArgs;
  // Flags that were given and that only the game itself can act on
  // (their values are in runtime.launch).
  std::vector<std::string> gameFlags;
};

struct RunnerParse {
  bool ok = false;
  RunnerOptions options;
  std::string error;  // one line, when !ok
};

// Parses the arguments after the program name; defaults come in `defaults`
// (content folders and the like). Accepts "--flag value" and "--flag=value".
RunnerParse ParseRunnerOptions(const std::vector<std::string>& args,
                               const RunnerOptions& defaults = {});

// The text printed by --help.
std::string RunnerUsage();

}  // namespace engine
