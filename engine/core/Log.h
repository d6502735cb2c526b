#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Plain text log lines. Sinks receive every line; with no sink lines go to
// standard error.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static void Write(std::string_view line) { Emit(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Emit(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Emit(LogLevel::Error, line); }
  static void Emit(LogLevel level, std::string_view line);
  // What a line of the level starts with when printed: "warning: ",
  // "error: " or nothing.
  static const char* Prefix(LogLevel level);
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // With no sink installed, lines are dropped instead of printed.
  static void SetQuiet(bool quiet);
};

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view exactLine) const;
  int ErrorCount() const { return errors_; }
  void Clear() {
    lines_.clear();
    errors_ = 0;
  }

 private:
  int id_;
  std::vector<std::string> lines_;
  int errors_ = 0;
};

}  // namespace engine
