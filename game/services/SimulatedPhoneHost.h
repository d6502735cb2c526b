#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "engine/runtime/RuntimeOptions.h"
#include "game/services/PhoneServices.h"

// A phone host for tests and simulated phone runs. A script may fix, per
// command (family, type), the answer to return and the callbacks to queue
// each time it arrives: a video that is ready answers "true" to the
// readiness question, and its show command queues the watched or abandoned
// result. Commands the script does not name go to the phone's services when
// a profile is in use (UseProfile), else answer "". Every command is
// recorded.
class SimulatedPhoneHost : public engine::HostBridge {
 public:
  struct Command {
    std::string family;
    int type = 0;
    std::string message;
    bool operator==(const Command&) const = default;
  };

  // The phone of a phone platform run, with the profile the options give
  // (as text or as a file); a profile that does not load sets error and
  // leaves the phone without one.
  static std::unique_ptr<engine::HostBridge> ForRun(const engine::RuntimeOptions& options,
                                                    std::string* error);

  // The stateful services of a phone that behaves as the profile says.
  void UseProfile(PhoneProfile profile);
  PhoneServices* services() { return services_.get(); }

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

 protected:
  std::string Answer(const std::string& family, int type, const std::string& message) override;
  void Advance(double seconds) override;

 private:
  struct Rule {
    std::string answer;
    std::vector<Callback> callbacks;
  };
  using Key = std::pair<std::string, int>;

  std::map<Key, Rule> script_;
  std::vector<Command> commands_;
  std::unique_ptr<PhoneServices> services_;
};
