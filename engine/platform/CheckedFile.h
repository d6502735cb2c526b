#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

// A file the run writes for someone to read afterwards (a screenshot, the
// host log, a replay). Every write, the flush and the close are checked, so
// that a full disk or a device that takes nothing is reported as a failure,
// never taken for a finished file.
class CheckedFile {
 public:
  CheckedFile() = default;
  ~CheckedFile();
  CheckedFile(const CheckedFile&) = delete;
  CheckedFile& operator=(const CheckedFile&) = delete;

  // Creates or empties the file; false with the reason in error.
  bool Open(const std::string& path, std::string* error = nullptr);
  // Appends bytes; false once any write has failed (later writes are skipped).
  bool Write(std::string_view bytes);
  // Pushes what is buffered to the file; false once anything failed.
  bool Flush();
  // Flushes and closes; false with the reason (the first failure) in error.
  bool Close(std::string* error = nullptr);
  bool failed() const { return !problem_.empty(); }
  // The first failure, "" while there is none.
  const std::string& problem() const { return problem_; }

  // The whole file in one go: open, write, close.
  static bool WriteWhole(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

 private:
  void Fail(const char* what);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string problem_;
};

}  // namespace engine
