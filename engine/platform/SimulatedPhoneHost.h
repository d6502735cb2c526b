#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace engine {

// A phone host played by a script, for tests and simulated phone runs. For a
// command (family, type) the script holds the answer to return and the
// callbacks to queue each time it arrives: a video that is ready answers
// "true" to the readiness question, and its show command queues the
// watched or abandoned result. Unscripted commands answer "". Every command
// is recorded.
class SimulatedPhoneHost : public HostBridge {
 public:
  struct Command {
    std::string family;
    int type = 0;
    std::string message;
    bool operator==(const Command&) const = default;
  };

  std::string Invoke(const std::string& family, int type, const std::string& message) override;

  void SetAnswer(const std::string& family, int type, std::string answer);
  // Queued, in the order added, every time the command arrives.
  void AddCallbackOn(const std::string& family, int type, Callback callback);
  // Forgets answers and callbacks of one command, or of all.
  void ClearScript(const std::string& family, int type);
  void ClearScript();

  const std::vector<Command>& commands() const { return commands_; }
  // The recorded commands of one family and type, oldest first.
  std::vector<Command> CommandsOf(const std::string& family, int type) const;
  void ClearCommands() { commands_.clear(); }

 private:
  struct Rule {
    std::string answer;
    std::vector<Callback> callbacks;
  };
  using Key = std::pair<std::string, int>;

  std::map<Key, Rule> script_;
  std::vector<Command> commands_;
};

}  // namespace engine
