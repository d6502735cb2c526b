/*
 * Builds one ordered JSON object per command or callback and writes it as a single line, flushed
 * at once so that finished lines do not wait in the stream's buffer.
 */
#include "engine/platform/HostLog.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Line = nlohmann::ordered_json;

// The text (cut when huge) under key, and its full size when it was cut.
void PutText(Line& line, const char* key, const std::string& text) {
  if (text.size() <= HostLog::kMaxText) {
    line[key] = text;
    return;
  }
  // The cut counts bytes and may split a UTF-8 character; dump is called with the replace handler
  // so that such a fragment does not throw.
  line[key] = text.substr(0, HostLog::kMaxText);
  // A message of 5000 bytes is stored as its first 4096 with "message_bytes":5000.
  line[std::string(key) + "_bytes"] = text.size();
}

}  // namespace

bool HostLog::Open(const std::string& path, std::string* error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (out_) return true;
  if (error) *error = "cannot write the host log " + path;
  return false;
}

void HostLog::Command(int64_t frame, const std::string& family, int type,
                      const std::string& message, const std::string& answer) {
  Line line;
  line["frame"] = frame;
  line["command"] = family;
  line["type"] = type;
  PutText(line, "message", message);
  PutText(line, "answer", answer);
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_.flush();
}

void HostLog::Delivered(int64_t frame, const std::string& target, const std::string& method,
                        const std::string& message) {
  Line line;
  line["frame"] = frame;
  line["callback"] = target;
  line["method"] = method;
  PutText(line, "message", message);
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_.flush();
}

}  // namespace engine
