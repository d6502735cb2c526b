/*
 * Keeps a list of voices in place of sound: Play adds one, Advance counts it down and drops it
 * when its time is up. A number no longer in the list means the voice is over, and calls with it
 * do nothing.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <utility>

#include "engine/core/AudioClip.h"

namespace engine {

VoiceId SilentAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  // A clip that is already over is not worth a voice.
  if (!loop && clip.length <= 0) return 0;
  // Stopping does not free a number for reuse, so an old one does not reach a newer voice.
  VoiceId id = nextId_++;
  voices_.push_back({id, clip.length, volume, loop, false});
  return id;
}

void SilentAudioDevice::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

void SilentAudioDevice::Pause(VoiceId voice) {
  if (Voice* v = Find(voice)) v->paused = true;
}

void SilentAudioDevice::Resume(VoiceId voice) {
  if (Voice* v = Find(voice)) v->paused = false;
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
  return Find(voice) != nullptr;
}

float SilentAudioDevice::VolumeOf(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0.0f;
}

void SilentAudioDevice::Advance(float seconds) {
  if (allPaused_ || seconds <= 0) return;
  // A 1 s clip advanced by 0.25 s is gone after the fourth call; a looping one stays until Stop.
  for (Voice& v : voices_)
    if (!v.paused && !v.loop) v.remaining -= seconds;
  // A small tolerance so that a clip of exactly N frames ends on its last frame
  // despite float sums.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 1e-5f; });
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) const {
  auto it = std::find_if(voices_.begin(), voices_.end(),
                         [voice](const Voice& v) { return v.id == voice; });
  // Points into the vector, so it holds only until voices are next added or erased.
  return it == voices_.end() ? nullptr : &*it;
}

SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) {
  return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

}  // namespace engine
