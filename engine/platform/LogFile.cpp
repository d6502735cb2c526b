/*
 * Starts a new log file for a run after shifting the earlier runs' files up by one number, then
 * adds lines to it until the run's byte budget is spent. Write takes lines only after Open has
 * succeeded.
 */
#include "engine/platform/LogFile.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/DataPaths.h"

namespace engine {

std::string LogFile::KeptPath(const std::string& dir, int runsAgo) {
  if (runsAgo == 0) return dir + "/" + kName;
  return dir + "/ringblade." + std::to_string(runsAgo) + ".log";
}

bool LogFile::Open(const std::string& dir, std::string* error, size_t runBytes) {
  open_ = false;
  if (!DataPaths::EnsureDir(dir, error)) return false;
  // Oldest first, so that no file is moved onto one still to be kept.
  std::error_code ignored;
  std::filesystem::remove(KeptPath(dir, kKeptRuns - 1), ignored);
  // With three kept runs, ago goes 1, 0: the file numbered 1 becomes 2, then the unnumbered one
  // becomes 1.
  for (int ago = kKeptRuns - 2; ago >= 0; --ago)
    std::filesystem::rename(KeptPath(dir, ago), KeptPath(dir, ago + 1), ignored);
  path_ = KeptPath(dir, 0);
  written_ = 0;
  runBytes_ = runBytes;
  cut_ = false;
  open_ = file_.Open(path_, error);
  return open_;
}

bool LogFile::Write(std::string_view line) {
  if (!open_) return false;
  // Lines past the cut are dropped yet reported as success, since the file itself has not failed.
  if (cut_) return true;
  if (written_ + line.size() + 1 > runBytes_) {
    cut_ = true;
    file_.Write("(the rest of this run's lines are left out: the log keeps " +
                std::to_string(runBytes_) + " bytes a run)\n");
  } else {
    written_ += line.size() + 1;
    file_.Write(line);
    file_.Write("\n");
  }
  open_ = file_.Flush();
  return open_;
}

}  // namespace engine
