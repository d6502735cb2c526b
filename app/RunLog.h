#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LogFile.h"
#include "engine/runtime/RunnerOptions.h"

// Where a run's log lines go: every line to the log file in the data folder
// (engine::LogFile), warnings and errors to standard error too, and with
// --verbose every line. A folder that takes no file leaves the terminal
// part alone and says so once.
class RunLog {
 public:
  explicit RunLog(const engine::RunnerOptions& options);
  ~RunLog();
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  // While held, the lines meant for the terminal wait (the file gets them
  // at once); Release prints them, or drops them when the run is refused.
  void Hold();
  void Release(bool print);

 private:
  void Take(engine::LogLevel level, std::string_view line);

  std::mutex mutex_;
  engine::LogFile file_;
  bool verbose_ = false;
  bool holding_ = false;
  std::vector<std::string> held_;
  int sink_ = 0;
};
