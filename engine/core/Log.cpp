/*
 * Delivers each log line to the registered sinks, or prints it to standard error when there are
 * none. The sink list, the id counter and the quiet flag sit in one mutex-guarded object shared by
 * the static Log calls. LogCapture registers itself as a sink while it lives, storing lines and
 * counting errors.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct LogSinks {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool quiet = false;
};
// Built on first use, so a log call made during static initialisation finds it ready.
LogSinks& Sinks() {
  static LogSinks s;
  return s;
}
}  // namespace

const char* Log::Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    default:
      return "";
  }
}

void Log::Emit(LogLevel level, std::string_view line) {
  auto& s = Sinks();
  std::vector<Sink> sinks;
  bool quiet;
  {
    // Sinks are copied under the lock and called after its release, so a sink may add or remove
    // sinks without deadlocking on this non-recursive mutex.
    std::lock_guard lock(s.mutex);
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    quiet = s.quiet;
  }
  if (sinks.empty()) {
    // A string_view need not end in a null, so its length goes in as the precision.
    if (!quiet) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
    return;
  }
  for (auto& sink : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](auto& entry) { return entry.first == id; });
}

void Log::SetQuiet(bool quiet) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  s.quiet = quiet;
}

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](LogLevel level, std::string_view line) {
    lines_.emplace_back(line);
    if (level == LogLevel::Error) ++errors_;
  });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view text) const {
  for (auto& line : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(std::string_view exactLine) const {
  size_t n = 0;
  for (auto& line : lines_)
    if (line == exactLine) ++n;
  return n;
}

}  // namespace engine
