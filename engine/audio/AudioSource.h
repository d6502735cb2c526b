#pragma once
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace engine {

struct AudioClip;

// A sound channel on a scene object. A disabled source plays nothing and
// reports not playing, which is how the game mutes its sound pool.
class AudioSource final : public Component {
  RB_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  // A copy gets the settings, not the playing voice.
  AudioSource(const AudioSource& o);

  const AudioClip* clip = nullptr;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  // Starts the clip from its beginning (stopping what was playing).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Playing and not paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_ && voice_ != 0; }
  // The volume the device should hear (0 when muted).
  float effectiveVolume() const { return mute ? 0.0f : volume; }
  VoiceId voice() const { return voice_; }

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  IAudioDevice* Device() const;
  VoiceId voice_ = 0;
  bool paused_ = false;
};

}  // namespace engine
