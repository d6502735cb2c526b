#pragma once
#include <cstdint>
#include <string>

// The JSON texts the game sends with its host commands, byte for byte as the
// host expects them (the blanks included). Text placed in them is escaped,
// so that outside text cannot break them; the game's own labels come out
// unchanged.
namespace HostMessages {

// {"event":"E","header":{},"params":P}, P an object text already built.
std::string Event(const std::string& event, const std::string& params);
// {"category":"B","score":S}
std::string Score(const std::string& board, int64_t score);
// {    "category": "B","timeScope": T}
std::string Leaderboard(const std::string& board, int32_t timeScope);
// {"key":"pelk_daily", "content":"C", "isRepeat":true, "delayTim":D, "badgeNum":1}
std::string Notice(const std::string& content, int64_t delaySeconds);
// {    "text": "X",    "imgPath": "F"}
std::string Share(const std::string& text, const std::string& imagePath);
// {"x":X,"y":Y}, both in their shortest decimal form.
std::string Promotion(float x, float y);

}  // namespace HostMessages
