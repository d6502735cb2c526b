#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/platform/CheckedFile.h"

namespace engine {

// The diagnostic lines of one run, in a file of the data folder. The runs
// before it stay beside it under numbered names ("ringblade.1.log" the one
// just before), the oldest dropped, and a run that says too much is cut
// short: the folder holds the last few runs and stays small.
class LogFile {
 public:
  static constexpr const char* kName = "ringblade.log";
  // This run's file and the two before it.
  static constexpr int kKeptRuns = 3;
  static constexpr size_t kRunBytes = 1 << 20;

  // Moves the earlier runs' files along and starts this run's in dir;
  // false with the reason when the folder takes no file.
  bool Open(const std::string& dir, std::string* error = nullptr, size_t runBytes = kRunBytes);
  // One line, on the disk at once so that a crash keeps what led to it;
  // false when the file has failed (the reason in problem()), which closes it.
  bool Write(std::string_view line);
  bool isOpen() const { return open_; }
  const std::string& path() const { return path_; }
  const std::string& problem() const { return file_.problem(); }

  // The file of the run `runsAgo` runs before this one (0: this run's).
  static std::string KeptPath(const std::string& dir, int runsAgo);

 private:
  CheckedFile file_;
  std::string path_;
  bool open_ = false;
  size_t written_ = 0;
  size_t runBytes_ = kRunBytes;
  bool cut_ = false;
};

}  // namespace engine
