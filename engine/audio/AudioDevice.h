#pragma once
#include <cstdint>

namespace engine {

struct AudioClip;

// One playing clip on the device; 0 is never a valid voice.
using VoiceId = uint32_t;

// Where sounds are played: the SDL mixer in a window, a silent stand-in
// headless. Voices end by themselves when a non-looping clip is over.
class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;
  // Starts the clip; 0 when it cannot be played (unreadable file, no channel).
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  // Playing or paused, and not yet over.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;
  // Frame time passing; a real mixer keeps its own time and ignores it.
  virtual void Advance(float seconds) { (void)seconds; }
};

}  // namespace engine
