// A whole round played by hand in a real window on a virtual display: the
// mouse claims the daily gifts, taps to start, steers for ten seconds while the right button
// attacks, the developer key G runs the clock out and the result follows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/PngImage.h"
#include "tests/app/RunnerProcess.h"

namespace {

bool HaveDisplayTools() {
  return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") ==
         0;
}

// Shell lines that wait (up to seconds s) for a line of the runner's output
// (with --verbose, the game's log lines among it, as they come).
std::string WaitFor(const std::string& text, int seconds) {
  return "for i in $(seq 1 " + std::to_string(seconds * 10) + "); do grep -q '" + text +
         "' \"$log\" && break; sleep 0.1; done\n";
}

// Ten seconds of steering: the left button held while the pointer circles
// in the left part of the window, where a drag steers, and the right
// button clicked every second.
std::string SteerAndAttack() {
  std::ostringstream s;
  s << "xdotool mousemove --window $win 320 400 mousedown 1\n";
  const int points[][2] = {{440, 400}, {400, 300}, {320, 260}, {240, 300}, {200, 400},
                           {240, 500}, {320, 540}, {400, 500}, {440, 400}, {320, 400}};
  for (int step = 0; step < 20; ++step) {
    const auto& p = points[step % 10];
    s << "xdotool mousemove --window $win " << p[0] << " " << p[1] << "; sleep 0.5\n";
    if (step % 2 == 1) s << "xdotool click 3\n";
  }
  s << "xdotool mouseup 1\n";
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Position of the first line containing text, or -1.
int LineOf(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
  for (int i = from; i < int(lines.size()); ++i)
    if (lines[size_t(i)].find(text) != std::string::npos) return i;
  return -1;
}

class WindowedRound : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplayTools()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    dir_ = ScratchDir("windowed_round");
  }

  ProcessResult Play() {
    auto script = dir_ / "run.sh";
    std::ofstream(script)
        << "log='" << log().string() << "'\n"
        << "'" << RB_RINGBLADE_EXE << "' --dev --verbose --seed 11 --data-dir '"
        << (dir_ / "data").string() << "' --screenshot '" << shot().string()
        << "' > \"$log\" 2>&1 &\n"
        << "pid=$!\n"
        << WaitFor("window open", 30) << "kill -0 $pid || { wait $pid; echo exit=$?; exit; }\n"
        << "win=$(timeout 20 xdotool search --sync --name Ringblade | head -n 1)\n"
        << "sleep 1\n"
        // A new player's first menu opens on the daily gifts: claim them.
        << WaitFor("DaySignInCase||DialogBox_Open", 10)
        << "xdotool mousemove --window $win 640 590 click 1\n"
        << WaitFor("^Gain_Button", 10)
        << "sleep 1\n"
        // Above the skin strip, on the fighter: only the tap area is there.
        << "xdotool mousemove --window $win 640 300 click 1\n"
        << WaitFor("StartGame", 10) << "sleep 1\n"
        << SteerAndAttack() << "echo steered=$(wc -l < \"$log\")\n"
        << "xdotool key g\n"
        // The result can wait for the revive offer's count-down, which a
        // sanitizer build on a busy machine plays at a fraction of real time.
        << WaitFor("Rank[0-9]", 60) << "sleep 2\n"
        << "kill -TERM $pid\n"
        << "wait $pid\n"
        << "echo exit=$?\n";
    return RunUnderXvfb(script, dir_, 200);
  }

  std::filesystem::path log() const { return dir_ / "runner.txt"; }
  std::filesystem::path shot() const { return dir_ / "result.png"; }

  std::filesystem::path dir_;
};

TEST_F(WindowedRound, TapSteerAttackThenTheClockRunsOutAndTheResultShows) {
  ProcessResult r = Play();
  const std::string out = ReadFile(log());
  const std::vector<std::string> lines = Lines(out);
  EXPECT_NE(r.out.find("exit=0"), std::string::npos) << r.out << r.err << out;

  const int open = LineOf(lines, "window open 1280x720");
  const int started = LineOf(lines, "StartGame");
  // The script notes how many lines the runner had printed when the steering ended.
  const size_t mark = r.out.find("steered=");
  const int steered = mark == std::string::npos ? -1 : std::atoi(r.out.c_str() + mark + 8) - 1;
  // The round ends when key G runs the clock out, or earlier if an enemy
  // catches the player while it is steered about.
  const int clockOut = LineOf(lines, "时间归0");
  const int playerDied = LineOf(lines, "玩家死亡");
  const int roundEnd =
      playerDied >= 0 && (clockOut < 0 || playerDied < clockOut) ? playerDied : clockOut;
  const int result = LineOf(lines, "Rank", roundEnd < 0 ? 0 : roundEnd);
  ASSERT_GE(open, 0) << out;
  EXPECT_GT(started, open) << "the tap did not start a round\n" << out;
  EXPECT_GE(steered, started) << r.out << out;
  if (playerDied < 0) {
    EXPECT_GT(clockOut, steered) << "key G did not run the clock out\n" << out;
  }
  EXPECT_GT(roundEnd, started) << "the round did not end\n" << out;
  EXPECT_GT(result, roundEnd) << "no result after the round ended\n" << out;
  EXPECT_EQ(LineOf(lines, "StartGame", started + 1), -1) << "the round started twice\n" << out;
  EXPECT_EQ(LineOf(lines, "error: "), -1) << out;

  PngImage image;
  ASSERT_TRUE(image.Load(shot())) << out;
  EXPECT_EQ(image.width, 1280);
  EXPECT_EQ(image.height, 720);
  EXPECT_GT(image.DistinctColours(), 200u) << "the window showed the result screen";
}

}  // namespace
