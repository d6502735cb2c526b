#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Replay.h"

namespace engine {

class Scene;

// Writes a run's replay as the run goes: the header when it opens, a line
// after each frame that had anything from outside (or is due a checksum),
// the end line when the run stops. Lines reach the file at once, so a
// crash loses only the end line, which WriteCrashEnd adds.
//
// As the run's input source it passes on the events of the source it
// wraps and keeps them.
class ReplayRecorder final : public IInputSource {
 public:
  ReplayRecorder() = default;
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Creates the file and writes the header; false with the reason.
  bool Open(const std::string& path, const Replay& header, std::string* error);
  const std::string& path() const { return path_; }
  void Wrap(IInputSource* source) { source_ = source; }

  void Poll(int64_t frame, std::vector<InputEvent>& out) override;
  // A window change or host callback, kept with the frame in progress (or,
  // between frames, the next one).
  void Note(const ReplayEvent& event) { pending_.push_back(event); }
  // The frame is over: its line goes out.
  void AfterFrame(int64_t frame, const Scene& scene);
  // The run stopped after `frame`; the file is complete and closed.
  void End(int64_t frame, bool finished, const Scene& scene);
  // False, with the reason, once a line did not reach the file (a full
  // disk, say).
  bool Healthy(std::string* error) const;
  // The replay so far, complete, in another file (the run goes on).
  bool SaveCopy(const std::string& path, int64_t frame, const Scene& scene,
                std::string* error) const;
  // From a signal handler: the end line of a crashed run, with only
  // async-signal-safe calls.
  void WriteCrashEnd();

 private:
  void Write(const std::string& text);

  std::string path_;
  int fd_ = -1;
  IInputSource* source_ = nullptr;
  std::vector<ReplayEvent> pending_;
  std::string written_;  // the text so far, for copies
  std::string failure_;
  std::atomic<int64_t> lastFrame_{0};
};

}  // namespace engine
