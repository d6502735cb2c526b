#pragma once
#include <cstddef>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing, but keeps each voice busy for its clip's length in frame
// time, so rules that look for a free source behave as with a real mixer.
class SilentAudioDevice final : public IAudioDevice {
 public:
  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void PauseAll() override { allPaused_ = true; }
  void ResumeAll() override { allPaused_ = false; }
  void Advance(float seconds) override;

  float VolumeOf(VoiceId voice) const;  // 0 when the voice is over
  size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    VoiceId id;
    float remaining;  // seconds left; ignored when looping
    float volume;
    bool loop;
    bool paused;
  };
  const Voice* Find(VoiceId voice) const;
  Voice* Find(VoiceId voice);

  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  bool allPaused_ = false;
};

}  // namespace engine
