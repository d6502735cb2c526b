#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Replay.h"

namespace engine {

class Scene;

// Plays a replay's input back, frame by frame, as the run's only input
// source, and checks the run against it: the scene's checksum where one
// was kept, the host's callbacks as they arrive, and where the run ends.
// The first difference is the drift, naming its frame; a player that does
// not check (re-recording) only feeds the input.
class ReplayPlayer final : public IInputSource {
 public:
  ReplayPlayer(const Replay& replay, bool check) : replay_(replay), check_(check) {}

  void Poll(int64_t frame, std::vector<InputEvent>& out) override;
  // The window changes recorded just before this frame, in order.
  std::vector<ReplayEvent> WindowEventsBefore(int64_t frame) const;
  void Delivered(int64_t frame, const HostBridge::Callback& callback);
  void AfterFrame(int64_t frame, const Scene& scene);
  // The run stopped after `frame`, finished by the game or not.
  void Ended(int64_t frame, bool finished, const Scene& scene);

  const Replay& replay() const { return replay_; }
  // Empty while the run follows the recording.
  const std::string& drift() const { return drift_; }

 private:
  const std::vector<ReplayEvent>* At(int64_t frame) const;
  void Drift(int64_t frame, const std::string& what);

  const Replay& replay_;
  bool check_;
  int64_t hostFrame_ = 0;
  size_t hostIndex_ = 0;  // callbacks delivered in hostFrame_
  std::string drift_;
};

}  // namespace engine
