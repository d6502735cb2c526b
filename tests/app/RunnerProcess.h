#pragma once
// Starts the built `ringblade` and collects what it printed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ProcessResult {
  int exitCode = -1;
  std::string out, err;
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh folder under the test's temporary directory, for data dirs and
// screenshots. The process id keeps suites run at the same time (several
// builds, several people on one machine) out of each other's folders.
// They are removed when the test program ends.
inline std::filesystem::path ScratchDir(const std::string& name) {
  struct Made {
    std::vector<std::filesystem::path> dirs;
    ~Made() {
      std::error_code ignored;
      for (const auto& dir : dirs) std::filesystem::remove_all(dir, ignored);
    }
  };
  static Made made;
  auto dir = std::filesystem::path(::testing::TempDir()) /
             ("ringblade_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  made.dirs.push_back(dir);
  return dir;
}

// Runs a shell command line with a time limit; the command's own exit code.
inline ProcessResult RunShell(const std::string& command, const std::filesystem::path& dir,
                              int timeoutSeconds = 120) {
  auto out = dir / "stdout.txt", err = dir / "stderr.txt";
  std::string line = "timeout " + std::to_string(timeoutSeconds) + " " + command + " >" +
                     out.string() + " 2>" + err.string();
  int status = std::system(line.c_str());
  ProcessResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  return r;
}

// A shell script run under a virtual display, with silent audio.
inline ProcessResult RunUnderXvfb(const std::filesystem::path& script,
                                  const std::filesystem::path& dir, int timeoutSeconds) {
  return RunShell(
      "env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 "
      "1600x1400x24' sh '" +
          script.string() + "'",
      dir, timeoutSeconds);
}

inline ProcessResult RunRingblade(const std::string& args, const std::filesystem::path& dir) {
  return RunShell(std::string(RB_RINGBLADE_EXE) + " " + args, dir);
}
