/*
 * Turns each command and each delivered callback into one line of JSON text and appends it to a
 * CheckedFile. Fields keep the order they are set in, because the line is an ordered_json. Write
 * results are not looked at per line: the file remembers its first failure, and Close hands it on.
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
  // The cut counts bytes, so it can split a UTF-8 character; the replace handler in dump turns the
  // broken end into U+FFFD, where the default handler would throw.
  line[key] = text.substr(0, HostLog::kMaxText);
  line[std::string(key) + "_bytes"] = text.size();
}

}  // namespace

bool HostLog::Open(const std::string& path, std::string* error) {
  if (out_.Open(path)) return true;
  if (error) *error = "host log: " + out_.problem();
  return false;
}

bool HostLog::Close(std::string* error) {
  if (out_.Close()) return true;
  if (error) *error = "host log: " + out_.problem();
  return false;
}

void HostLog::WriteLine(const std::string& line) {
  out_.Write(line);
  out_.Write("\n");
  out_.Flush();
}

void HostLog::Command(int64_t frame, const std::string& family, int type,
                      const std::string& message, const std::string& answer) {
  Line line;
  line["frame"] = frame;
  line["command"] = family;
  line["type"] = type;
  PutText(line, "message", message);
  PutText(line, "answer", answer);
  WriteLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void HostLog::Delivered(int64_t frame, const std::string& target, const std::string& method,
                        const std::string& message) {
  Line line;
  line["frame"] = frame;
  PutText(line, "callback", target);
  PutText(line, "method", method);
  PutText(line, "message", message);
  WriteLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
