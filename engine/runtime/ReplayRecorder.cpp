/*
 * Writes a replay line by line during a run. Open comes first; then, for each frame, Note and Poll
 * collect events in pending_, and AfterFrame turns them into one line and empties the list. Write
 * sends text to the file descriptor and also keeps it in written_, from which SaveCopy can make a
 * complete replay while the run continues. End, or WriteCrashEnd after a crash, adds the last
 * line.
 */
#include "engine/runtime/ReplayRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/runtime/SceneChecksum.h"

namespace engine {

ReplayRecorder::~ReplayRecorder() {
  if (fd_ >= 0) ::close(fd_);
}

bool ReplayRecorder::Open(const std::string& path, const Replay& header, std::string* error) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    if (error) *error = "cannot write the replay " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  Write(header.HeaderLine());
  return true;
}

void ReplayRecorder::Poll(int64_t frame, std::vector<InputEvent>& out) {
  if (!source_) return;
  // The caller's vector may already hold events; only those the source has just added are
  // recorded.
  size_t first = out.size();
  source_->Poll(frame, out);
  for (size_t i = first; i < out.size(); ++i) {
    ReplayEvent e;
    e.input = out[i];
    pending_.push_back(e);
  }
}

void ReplayRecorder::AfterFrame(int64_t frame, const Scene& scene) {
  std::optional<uint64_t> sum;
  // Frames 60, 120 and so on carry a checksum, so they get a line even when nothing happened.
  if (frame % Replay::kChecksumEvery == 0) sum = SceneChecksum(scene);
  Write(Replay::FrameLine(frame, pending_, sum));
  pending_.clear();
  lastFrame_ = frame;
}

void ReplayRecorder::End(int64_t frame, bool finished, const Scene& scene) {
  if (fd_ < 0) return;
  // Window changes after the last frame played no part.
  pending_.clear();
  Write(Replay::EndLine(frame, finished, SceneChecksum(scene)));
  // close can report a write error that came late; an earlier failure is kept, being closer to the
  // cause.
  if (::close(fd_) != 0 && failure_.empty()) failure_ = std::strerror(errno);
  // Keeps the destructor from closing the descriptor again and WriteCrashEnd from adding a second
  // end line.
  fd_ = -1;
}

bool ReplayRecorder::Healthy(std::string* error) const {
  if (failure_.empty()) return true;
  if (error) *error = "cannot write the replay " + path_ + ": " + failure_;
  return false;
}

bool ReplayRecorder::SaveCopy(const std::string& path, int64_t frame, const Scene& scene,
                              std::string* error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << written_ << Replay::EndLine(frame, false, SceneChecksum(scene));
  // Closing flushes the buffer, so the test below also covers errors that appear only then.
  out.close();
  if (out) return true;
  if (error) *error = "cannot write the replay " + path;
  return false;
}

void ReplayRecorder::WriteCrashEnd() {
  if (fd_ < 0) return;
  char line[64];
  size_t n = Replay::CrashEndLine(lastFrame_, line, sizeof line);
  ssize_t ignored = ::write(fd_, line, n);
  (void)ignored;
  ::fsync(fd_);
}

void ReplayRecorder::Write(const std::string& text) {
  if (fd_ < 0 || text.empty()) return;
  // Kept before the file is tried, so a copy has the text even if the disk write fails.
  written_ += text;
  size_t done = 0;
  // write may take only part: if 60 of 100 bytes went out, the next round sends the remaining 40.
  // An interrupted call is repeated, while a result of zero counts as a failure so the loop cannot
  // spin.
  while (done < text.size()) {
    ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (failure_.empty()) failure_ = n < 0 ? std::strerror(errno) : "nothing was written";
      return;
    }
    done += size_t(n);
  }
}

}  // namespace engine
