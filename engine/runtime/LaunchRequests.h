#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What the command line asks of the game itself (play by yourself, this
// many rounds, this map, report the rounds), as a World service the game
// reads when it starts. The game marks the requests it takes on, hands over
// a report line per finished round and says when the run is over; the
// runner prints the lines, names the requests nobody took on and stops.
class LaunchRequests {
 public:
  bool autoplay = false;
  int rounds = 0;  // 0: no limit
  std::string map;
  // Who steers the player's fighter in an autoplayed round: "ai", "novice" or "idle".
  std::string pilot = "ai";
  bool report = false;
  // A developer run: the developer keys and panels act only in one.
  bool dev = false;
  // Put back kept copy N of a profile that could not be read (0: none).
  int restoreProfile = 0;
  // The run's fixed seed, when it has one (the runtime copies it in).
  std::optional<uint32_t> seed;

  // flag as given on the command line, e.g. "--autoplay".
  void Honour(std::string_view flag);
  bool IsHonoured(std::string_view flag) const;

  // One finished round as one line of JSON; kept only when reporting.
  void Report(std::string jsonLine);
  // The lines reported since the last call, oldest first.
  std::vector<std::string> TakeReportLines();
  int reportedCount() const { return reported_; }
  // The game's running totals over the reported rounds, as one JSON object;
  // the runner folds them into its summary line.
  void SetTotals(std::string jsonObject) { totals_ = std::move(jsonObject); }
  const std::string& totals() const { return totals_; }

  // The game has played what it was asked to (the rounds, say).
  void Finish() { finished_ = true; }
  bool finished() const { return finished_; }
  // The run cannot go on (autoplay met a control no tap reaches): it is
  // over, and the runner prints the reason and exits with an error.
  void Fail(std::string reason);
  const std::string& failure() const { return failure_; }
  // The command line asks for what the game does not have (a map by an
  // unknown name, say): the run does not start, and the runner prints the
  // reason and exits as for any bad flag.
  void Refuse(std::string reason);
  const std::string& refusal() const { return refusal_; }

 private:
  std::vector<std::string> honoured_;
  std::vector<std::string> lines_;
  int reported_ = 0;
  std::string totals_;
  std::string failure_;
  std::string refusal_;
  bool finished_ = false;
};

}  // namespace engine
