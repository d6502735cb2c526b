/*
 * Feeds a recorded run back and watches for the first point where the new run differs. For a
 * frame, the window events and inputs are handed out from the replay, host callbacks are compared
 * as Delivered receives them, and AfterFrame then checks their number and the scene's checksum;
 * Ended compares where the run stops. All differences go through Drift, which keeps only the
 * first. The player refers to the Replay it was given without copying it, so that object must
 * outlive the player.
 */
#include "engine/runtime/ReplayPlayer.h"

#include "engine/runtime/SceneChecksum.h"

namespace engine {
namespace {

bool Is(const ReplayEvent& e, ReplayEvent::Kind kind) {
  return e.kind == kind;
}

// A null list, meaning a frame without events, counts as zero.
size_t CountOf(const std::vector<ReplayEvent>* events, ReplayEvent::Kind kind) {
  size_t n = 0;
  if (events)
    for (const ReplayEvent& e : *events) n += Is(e, kind);
  return n;
}

}  // namespace

// Looks up without inserting, so the replay stays unchanged; nullptr stands for a frame with
// nothing recorded.
const std::vector<ReplayEvent>* ReplayPlayer::At(int64_t frame) const {
  auto it = replay_.events.find(frame);
  return it == replay_.events.end() ? nullptr : &it->second;
}

void ReplayPlayer::Poll(int64_t frame, std::vector<InputEvent>& out) {
  if (const auto* events = At(frame))
    for (const ReplayEvent& e : *events)
      if (Is(e, ReplayEvent::Kind::Input)) out.push_back(e.input);
}

std::vector<ReplayEvent> ReplayPlayer::WindowEventsBefore(int64_t frame) const {
  std::vector<ReplayEvent> window;
  if (const auto* events = At(frame))
    for (const ReplayEvent& e : *events)
      if (!Is(e, ReplayEvent::Kind::Input) && !Is(e, ReplayEvent::Kind::Host)) window.push_back(e);
  return window;
}

void ReplayPlayer::Delivered(int64_t frame, const HostBridge::Callback& callback) {
  // The first callback of a new frame restarts the count, so callbacks are matched by their
  // position within the frame.
  if (frame != hostFrame_) {
    hostFrame_ = frame;
    hostIndex_ = 0;
  }
  size_t index = hostIndex_++;
  const std::vector<ReplayEvent>* events = At(frame);
  if (events)
    for (const ReplayEvent& e : *events) {
      if (!Is(e, ReplayEvent::Kind::Host)) continue;
      // Skips the host events matched earlier. For the third callback index is 2, two events are
      // passed over and the third is compared.
      if (index-- > 0) continue;
      if (!(e.host == callback))
        Drift(frame, "the host called " + callback.target + " with \"" + callback.message +
                         "\", the recording \"" + e.host.message + "\"");
      return;
    }
  Drift(frame, "the host called " + callback.target + " with \"" + callback.message +
                   "\", which the recording does not have");
}

void ReplayPlayer::AfterFrame(int64_t frame, const Scene& scene) {
  if (!check_ || !drift_.empty()) return;
  // hostIndex_ may still belong to an earlier frame; in that case this frame had no callbacks at
  // all.
  size_t delivered = frame == hostFrame_ ? hostIndex_ : 0;
  // Too few callbacks show only once the frame is over. Surplus ones were already reported by
  // Delivered.
  if (delivered < CountOf(At(frame), ReplayEvent::Kind::Host))
    Drift(frame, "a host callback of the recording did not come");
  auto sum = replay_.checksums.find(frame);
  if (sum != replay_.checksums.end() && SceneChecksum(scene) != sum->second)
    Drift(frame, "checksum " + ChecksumText(SceneChecksum(scene)) + ", recorded " +
                     ChecksumText(sum->second));
}

void ReplayPlayer::Ended(int64_t frame, bool finished, const Scene& scene) {
  if (!check_ || !drift_.empty()) return;
  if (frame < replay_.endFrame && !finished) return;  // cut short on purpose (--frames)
  // With a recording that ends at frame 600, stopping unfinished at 300 has returned above, but a
  // game that finishes at 300 or runs past 600 has drifted.
  if (frame != replay_.endFrame || finished != replay_.finished)
    Drift(frame, "the run ended at frame " + std::to_string(frame) + ", the recording at frame " +
                     std::to_string(replay_.endFrame));
  else if (replay_.endChecksum && SceneChecksum(scene) != *replay_.endChecksum)
    Drift(frame, "checksum at the end " + ChecksumText(SceneChecksum(scene)) + ", recorded " +
                     ChecksumText(*replay_.endChecksum));
}

void ReplayPlayer::Drift(int64_t frame, const std::string& what) {
  // Later differences usually follow from the first, so they do not replace it.
  if (check_ && drift_.empty()) drift_ = "drifted at frame " + std::to_string(frame) + ": " + what;
}

}  // namespace engine
