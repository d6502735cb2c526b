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

// Runs the windowed runner on a virtual display: it starts, the shell waits
// for its first presented frame, runs `middle` (commands acting on the
// window), then asks it to quit the way a desktop does (SIGTERM becomes
// SDL_QUIT). stdout of the shell ends with "exit=<runner's exit code>".
// Leak checks are off for these runs: the display's GL driver and D-Bus
// keep a few allocations to the end, which are not ours to free.
class WindowedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  }

  ProcessResult Run(const std::string& name, const std::string& middle) {
    dir_ = ScratchDir(name);
    auto script = dir_ / "run.sh";
    std::ofstream(script) << "log='" << log().string() << "'\n"
                          << "applog='" << appLog().string() << "'\n"
                          << "'" << RB_RINGBLADE_EXE << "' --scene demo --seed 5 --data-dir '"
                          << (dir_ / "data").string() << "' --screenshot '" << shot().string()
                          << "' > \"$log\" 2>&1 &\n"
                          << "pid=$!\n"
                          << WaitFor("window open")
                          << "kill -0 $pid || { wait $pid; echo exit=$?; exit; }\n"
                          << "sleep 0.3\n"
                          << middle << "kill -TERM $pid\n"
                          << "wait $pid\n"
                          << "echo exit=$?\n";
    return RunUnderXvfb(script, dir_, 90);
  }

  // Shell lines that wait (up to 30 s) for a line of the runner's output,
  // or of another file the script names.
  static std::string WaitFor(const std::string& text, const std::string& file = "$log") {
    return "for i in $(seq 1 300); do grep -q '" + text + "' \"" + file +
           "\" && break; sleep 0.1; done\n";
  }
  std::filesystem::path log() const { return dir_ / "runner.txt"; }
  // The game's log in the data folder, where the window's own lines go.
  std::filesystem::path appLog() const { return dir_ / "data" / "ringblade.log"; }
  std::string AppLog() const { return ReadFile(appLog()); }
  std::filesystem::path shot() const { return dir_ / "window.png"; }
  std::string RunnerOutput() const { return ReadFile(log()); }

  std::filesystem::path dir_;
};

TEST_F(WindowedRun, StartsDrawsAndQuitsOnRequest) {
  ProcessResult r = Run("windowed", "");
  EXPECT_NE(RunnerOutput().find("window open 1280x720"), std::string::npos) << RunnerOutput();
  EXPECT_NE(r.out.find("exit=0"), std::string::npos) << r.out << r.err << RunnerOutput();
  PngImage image;
  ASSERT_TRUE(image.Load(shot())) << RunnerOutput();
  EXPECT_EQ(image.width, 1280);
  EXPECT_EQ(image.height, 720);
  EXPECT_GT(image.DistinctColours(), 20u) << "the window showed the demo scene";
}

TEST_F(WindowedRun, TheScreenFollowsTheWindowIntoPortrait) {
  ProcessResult r =
      Run("resized", "timeout 20 xdotool search --sync --name Ringblade windowsize 600 1000\n" +
                         WaitFor("window: 600x1000", "$applog") + "sleep 0.3\n");
  EXPECT_NE(AppLog().find("window: 600x1000 portrait"), std::string::npos) << AppLog() << r.err;
  EXPECT_NE(r.out.find("exit=0"), std::string::npos) << r.out << r.err;
  PngImage image;
  ASSERT_TRUE(image.Load(shot())) << RunnerOutput();
  EXPECT_EQ(image.width, 600);
  EXPECT_EQ(image.height, 1000);
}

// Hiding the window sends the game to the background and showing it brings
// it back: the pause and resume callbacks run, in that order.
TEST_F(WindowedRun, HidingTheWindowPausesAndShowingItResumes) {
  ProcessResult r = Run("hidden",
                        "win=$(timeout 20 xdotool search --sync --name Ringblade | head -n 1)\n"
                        "xdotool windowunmap --sync $win\n" +
                            WaitFor("app: paused", "$applog") + "xdotool windowmap --sync $win\n" +
                            WaitFor("app: resumed", "$applog") + "sleep 0.3\n");
  std::string out = AppLog();
  size_t paused = out.find("app: paused"), resumed = out.find("app: resumed", paused);
  EXPECT_NE(paused, std::string::npos) << out << r.err;
  EXPECT_NE(resumed, std::string::npos) << out << r.err;
  EXPECT_NE(r.out.find("exit=0"), std::string::npos) << r.out << r.err;
}

}  // namespace
