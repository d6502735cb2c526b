#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "sdl/SdlHandles.h"

namespace engine {

// The sound card through SDL_mixer: one mixer channel per voice, clips
// decoded once and kept. Open() fails cleanly when there is no device.
class SdlAudioDevice final : public IAudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens the default output; false (and a log line) when none is usable.
  bool Open();

  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void PauseAll() override;
  void ResumeAll() override;

 private:
  struct Channel {
    VoiceId voice = 0;
    bool paused = false;  // paused by its own source, not by the app
  };
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int ChannelOf(VoiceId voice) const;  // -1 when the voice is over
  int FreeChannel();

  bool open_ = false;
  std::unordered_map<std::string, ChunkPtr> chunks_;  // by file path; null: unreadable
  std::vector<Channel> channels_;
  VoiceId nextVoice_ = 1;
};

}  // namespace engine
