/*
 * Each Render moves the device's clock on first, then drops sources whose voices have ended, and
 * only then sends volumes to those left.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSystem::Render(World& world) {
  device_->Advance(world.time().unscaledDeltaTime);
  std::erase_if(playing_, [this](AudioSource* s) { return !device_->IsPlaying(s->voice()); });
  for (AudioSource* s : playing_) device_->SetVolume(s->voice(), s->effectiveVolume());
}

void AudioSystem::ApplicationPause(World& world, bool paused) {
  (void)world;
  if (paused)
    device_->PauseAll();
  else
    device_->ResumeAll();
}

void AudioSystem::Track(AudioSource* source) {
  // A source played again while still listed keeps its single entry.
  if (std::find(playing_.begin(), playing_.end(), source) == playing_.end())
    playing_.push_back(source);
}

void AudioSystem::Untrack(AudioSource* source) {
  std::erase(playing_, source);
}

}  // namespace engine
