/*
 * Settles each phone command from a script first, and from the profile's services when no rule
 * matches. A command is recorded before it is looked up, so scripted, served and unanswered ones
 * alike show in the history. A matching rule also posts its callbacks, while Advance passes time,
 * and this host, on to the services.
 */
#include "game/services/SimulatedPhoneHost.h"

std::unique_ptr<engine::HostBridge> SimulatedPhoneHost::ForRun(
    const engine::RuntimeOptions& options, std::string* error) {
  auto phone = std::make_unique<SimulatedPhoneHost>();
  PhoneProfile profile;
  // Profile text comes before the file: when it fails to parse, the file is not tried.
  if (!options.hostProfileText.empty()) {
    if (PhoneProfile::Parse(options.hostProfileText, profile, error))
      phone->UseProfile(std::move(profile));
  } else if (!options.hostProfile.empty() &&
             PhoneProfile::Load(options.hostProfile, profile, error)) {
    phone->UseProfile(std::move(profile));
  }
  return phone;
}

void SimulatedPhoneHost::UseProfile(PhoneProfile profile) {
  // Earlier services are destroyed with their state, so a pointer taken from services() must be
  // fetched again.
  services_ = std::make_unique<PhoneServices>(std::move(profile));
}

std::string SimulatedPhoneHost::Answer(const std::string& family, int type,
                                       const std::string& message) {
  commands_.push_back({family, type, message});
  auto it = script_.find({family, type});
  if (it == script_.end()) return services_ ? services_->Answer(family, type, message) : "";
  for (const Callback& callback : it->second.callbacks) Post(callback);
  return it->second.answer;
}

void SimulatedPhoneHost::Advance(double seconds) {
  if (services_) services_->Advance(seconds, *this);
}

void SimulatedPhoneHost::SetAnswer(const std::string& family, int type, std::string answer) {
  script_[{family, type}].answer = std::move(answer);
}

void SimulatedPhoneHost::AddCallbackOn(const std::string& family, int type, Callback callback) {
  // Creates the rule if there is none: a command given only callbacks answers "" and no longer
  // reaches the services.
  script_[{family, type}].callbacks.push_back(std::move(callback));
}

void SimulatedPhoneHost::ClearScript(const std::string& family, int type) {
  script_.erase({family, type});
}

void SimulatedPhoneHost::ClearScript() {
  script_.clear();
}

std::vector<SimulatedPhoneHost::Command> SimulatedPhoneHost::CommandsOf(const std::string& family,
                                                                        int type) const {
  std::vector<Command> found;
  for (const Command& command : commands_)
    if (command.family == family && command.type == type) found.push_back(command);
  return found;
}
