/*
 * Plays one clip at a time on the world's audio device, keeping the voice number it got from Play
 * until Stop. The AudioSystem tracks the source over that same span.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/AudioClip.h"
#include "engine/scene/World.h"

namespace engine {

// voice_ and paused_ keep their defaults, otherwise stopping the copy would silence the original.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake) {}

IAudioDevice* AudioSource::Device() const {
  AudioSystem* system = world().Service<AudioSystem>();
  return system ? &system->device() : nullptr;
}

void AudioSource::Play() {
  // Stopping comes before the checks, so a Play without a clip or on a disabled source still ends
  // the old sound.
  Stop();
  IAudioDevice* device = Device();
  if (!clip || !device || !isActiveAndEnabled()) return;
  voice_ = device->Play(*clip, effectiveVolume(), loop);
  if (voice_ != 0) world().Service<AudioSystem>()->Track(this);
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  if (AudioSystem* system = world().Service<AudioSystem>()) {
    system->device().Stop(voice_);
    system->Untrack(this);
  }
  // Cleared even without a system, so OnDestroy after OnDisable finds nothing left to stop.
  voice_ = 0;
  paused_ = false;
}

void AudioSource::Pause() {
  IAudioDevice* device = Device();
  if (voice_ == 0 || !device) return;
  device->Pause(voice_);
  paused_ = true;
}

void AudioSource::UnPause() {
  IAudioDevice* device = Device();
  if (voice_ == 0 || !device) return;
  device->Resume(voice_);
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  if (voice_ == 0 || paused_) return false;
  IAudioDevice* device = Device();
  // A clip that ran out leaves voice_ set, so the device has the last word.
  return device && device->IsPlaying(voice_);
}

void AudioSource::Reflect(FieldVisitor& v) {
  Field(v, "clip", clip);
  Field(v, "volume", volume);
  Field(v, "loop", loop);
  Field(v, "mute", mute);
  Field(v, "playOnAwake", playOnAwake);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
