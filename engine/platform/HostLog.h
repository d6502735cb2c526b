#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/CheckedFile.h"

namespace engine {

// Every command sent to the host and every callback delivered from it, one
// JSON line each, in order, with the frame it happened in:
//   {"frame":3,"command":"_invokeAds","type":106,"message":"","answer":"true"}
//   {"frame":4,"callback":"CorvanAdsInstance","method":"invokeAdsCallback","message":"1,true"}
// Texts longer than kMaxText bytes are cut, and "<key>_bytes" gives their size.
// Bytes that are not UTF-8 are written as U+FFFD. Each line is flushed as it
// is written; the first write that fails is kept for Close to report.
class HostLog {
 public:
  static constexpr size_t kMaxText = 4096;

  // False (with the reason) when the file cannot be written.
  bool Open(const std::string& path, std::string* error);
  void Command(int64_t frame, const std::string& family, int type, const std::string& message,
               const std::string& answer);
  void Delivered(int64_t frame, const std::string& target, const std::string& method,
                 const std::string& message);
  // False (with the first failed write or the close's reason) when the log
  // did not reach the file whole.
  bool Close(std::string* error);

 private:
  void WriteLine(const std::string& line);

  CheckedFile out_;
};

}  // namespace engine
