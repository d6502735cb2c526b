#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/PngImage.h"
#include "tests/app/RunnerProcess.h"

namespace {

bool HaveXvfb() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Under a virtual display: start the windowed runner, wait for its first
// presented frame, ask it to quit the way a desktop does (SIGTERM becomes
// SDL_QUIT) and check it left cleanly with a picture of its last frame.
TEST(WindowedRun, StartsDrawsAndQuitsOnRequest) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  auto dir = ScratchDir("windowed");
  auto shot = dir / "window.png";
  auto log = dir / "runner.txt";
  auto script = dir / "run.sh";
  std::ofstream(script) << "'" << RB_RINGBLADE_EXE << "' --scene demo --seed 5 --data-dir '"
                        << (dir / "data").string() << "' --screenshot '" << shot.string() << "' > '"
                        << log.string() << "' 2>&1 &\n"
                        << "pid=$!\n"
                        << "for i in $(seq 1 300); do grep -q 'window open' '" << log.string()
                        << "' && break; sleep 0.1; done\n"
                        << "sleep 0.5\n"
                        << "kill -TERM $pid\n"
                        << "wait $pid\n"
                        << "echo exit=$?\n";
  ProcessResult r =
      RunShell("env SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1600x900x24' sh '" +
                   script.string() + "'",
               dir, 90);
  std::string runnerOutput = ReadFile(log);
  EXPECT_NE(runnerOutput.find("window open 1280x720"), std::string::npos) << runnerOutput;
  EXPECT_NE(r.out.find("exit=0"), std::string::npos) << r.out << r.err << runnerOutput;
  PngImage image;
  ASSERT_TRUE(image.Load(shot)) << runnerOutput;
  EXPECT_EQ(image.width, 1280);
  EXPECT_EQ(image.height, 720);
  EXPECT_GT(image.DistinctColours(), 20) << "the window showed the demo scene";
}

}  // namespace
