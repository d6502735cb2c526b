/*
 * Feeds log lines through one sink, Take, which writes to the file first, then prints, queues or
 * skips the terminal copy. Hold and Release switch the queueing, under the mutex Take also locks.
 */
#include "app/RunLog.h"

#include <cstdio>

#include "engine/platform/DataPaths.h"

namespace {

void Print(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace

RunLog::RunLog(const engine::RunnerOptions& options) : verbose_(options.verbose) {
  const std::string dir = engine::DataPaths::UserDataDir(options.runtime.dataDir);
  std::string reason = "no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir";
  // An empty dir skips Open, so the reason set above stands.
  if (!dir.empty() && !file_.Open(dir, &reason))
    reason = "the data folder " + dir + " takes no log file (" + reason + ")";
  if (!file_.isOpen()) Print("ringblade: " + reason + "; the log lines are not kept");
  sink_ = engine::Log::AddSink(
      [this](engine::LogLevel level, std::string_view line) { Take(level, line); });
}

RunLog::~RunLog() {
  // The sink's lambda holds this, so it is removed before the members are destroyed.
  engine::Log::RemoveSink(sink_);
}

void RunLog::Take(engine::LogLevel level, std::string_view line) {
  const std::string text = engine::Log::Prefix(level) + std::string(line);
  std::lock_guard lock(mutex_);
  if (file_.isOpen() && !file_.Write(text))
    Print("ringblade: " + file_.problem() + "; the log lines that follow are not kept");
  if (!verbose_ && level == engine::LogLevel::Info) return;
  if (holding_)
    held_.push_back(text);
  else
    Print(text);
}

void RunLog::Hold() {
  std::lock_guard lock(mutex_);
  holding_ = true;
}

void RunLog::Release(bool print) {
  // Kept locked while printing, so a line logged by another thread comes after the queued ones.
  std::lock_guard lock(mutex_);
  holding_ = false;
  if (print)
    for (const std::string& text : held_) Print(text);
  held_.clear();
}
