/*
 * Writes a file through C stdio and keeps the text of the first failure, which then gates the
 * rest. Write and Flush do nothing once it is set, while Close still releases the handle and
 * reports it. Open clears it, so one object can serve several files in turn.
 */
#include "engine/platform/CheckedFile.h"

#include <cerrno>
#include <cstring>

namespace engine {

CheckedFile::~CheckedFile() {
  if (file_) std::fclose(file_);
}

bool CheckedFile::Open(const std::string& path, std::string* error) {
  if (file_) std::fclose(file_);
  path_ = path;
  problem_.clear();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) Fail("open");
  if (error && failed()) *error = problem_;
  return !failed();
}

void CheckedFile::Fail(const char* what) {
  if (!failed())
    problem_ = std::string("cannot ") + what + " " + path_ + ": " + std::strerror(errno);
}

bool CheckedFile::Write(std::string_view bytes) {
  if (!file_ || failed()) return false;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail("write");
  return !failed();
}

bool CheckedFile::Flush() {
  if (!file_ || failed()) return false;
  errno = 0;
  if (std::fflush(file_) != 0) Fail("write");
  return !failed();
}

bool CheckedFile::Close(std::string* error) {
  if (file_) {
    // Buffered bytes may fail only now; flushing first reports that as a write failure, which Fail
    // then keeps over a close error.
    Flush();
    errno = 0;
    if (std::fclose(file_) != 0) Fail("close");
    file_ = nullptr;
  } else if (!failed()) {
    problem_ = "cannot write " + path_ + ": it was never opened";
  }
  if (error && failed()) *error = problem_;
  return !failed();
}

bool CheckedFile::WriteWhole(const std::string& path, std::string_view bytes, std::string* error) {
  CheckedFile file;
  if (!file.Open(path, error)) return false;
  file.Write(bytes);
  return file.Close(error);
}

}  // namespace engine
