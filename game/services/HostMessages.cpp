/*
 * Builds the host's JSON texts by joining fixed literals with values. Strings pass through Quoted
 * for escaping, and numbers are written bare. Nothing checks the result, so a changed literal
 * changes what the host receives.
 */
#include "game/services/HostMessages.h"

#include "engine/core/CharConv.h"
#include "game/foundation/SimpleJsonToString.h"

namespace HostMessages {
namespace {

std::string Quoted(const std::string& text) {
  return "\"" + SimpleJsonToString::Escaped(text) + "\"";
}

std::string Shortest(float f) {
  char buffer[32];
  auto result = engine::ToChars(buffer, buffer + sizeof buffer, f);
  // Cut at the end of what was written, so the buffer needs no terminating NUL.
  return std::string(buffer, result.ptr);
}

}  // namespace

// The event name is escaped but params goes in raw: pass "{}" for none, since an empty string
// would break the JSON.
std::string Event(const std::string& event, const std::string& params) {
  return "{\"event\":" + Quoted(event) + ",\"header\":{},\"params\":" + params + "}";
}

std::string Score(const std::string& board, int64_t score) {
  return "{\"category\":" + Quoted(board) + ",\"score\":" + std::to_string(score) + "}";
}

std::string Leaderboard(const std::string& board, int32_t timeScope) {
  return "{    \"category\": " + Quoted(board) + ",\"timeScope\": " + std::to_string(timeScope) +
         "}";
}

std::string Notice(const std::string& content, int64_t delaySeconds) {
  return "{\"key\":\"pelk_daily\", \"content\":" + Quoted(content) +
         ", \"isRepeat\":true, \"delayTim\":" + std::to_string(delaySeconds) + ", \"badgeNum\":1}";
}

std::string Share(const std::string& text, const std::string& imagePath) {
  return "{    \"text\": " + Quoted(text) + ",    \"imgPath\": " + Quoted(imagePath) + "}";
}

std::string Promotion(float x, float y) {
  return "{\"x\":" + Shortest(x) + ",\"y\":" + Shortest(y) + "}";
}

}  // namespace HostMessages
