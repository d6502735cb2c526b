// The `ringblade` executable: reads the flags and hands over to one of the
// three runs (window, offscreen surface, headless).
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Runs.h"
#include "engine/runtime/RunnerOptions.h"

namespace {

// The game's own scene once it exists, the demo scene until then.
std::string DefaultScene(const std::string& contentRoot) {
  return std::filesystem::exists(contentRoot + "/scenes/Main.json") ? "Main" : "demo";
}

engine::RunnerOptions Defaults() {
  engine::RunnerOptions d;
  d.runtime.contentRoot = RB_CONTENT_DIR;
  d.runtime.generatedRoot = RB_GENERATED_DIR;
  d.runtime.scene = DefaultScene(d.runtime.contentRoot);
  // A phone platform's simulated host behaves as its default profile says.
  d.runtime.hostProfile = d.runtime.contentRoot + "/host/phone.json";
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::RunnerParse parsed = engine::ParseRunnerOptions(args, Defaults());
  if (!parsed.ok) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  const engine::RunnerOptions& options = parsed.options;
  if (options.help) {
    std::fputs(engine::RunnerUsage().c_str(), stdout);
    return 0;
  }
  int code = 1;
  switch (options.runtime.mode) {
    case engine::RunMode::Headless:
      code = RunHeadless(options);
      break;
    case engine::RunMode::Offscreen:
      code = RunOffscreen(options);
      break;
    case engine::RunMode::Windowed:
      code = RunWindowed(options);
      break;
  }
  SDL_Quit();  // whatever SDL started on the way, its D-Bus link too
  return code;
}
