#pragma once
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/World.h"

namespace engine {

class AudioSource;

// Hands the frame's time to the audio device, keeps playing voices' volume
// in step with their sources and pauses the device while the app is away.
class AudioSystem final : public WorldSystem {
 public:
  // device: not owned; it must outlive the system.
  explicit AudioSystem(IAudioDevice* device) : device_(device) {}
  FrameOrder order() const override { return FrameOrder::Audio; }
  // Sounds run at the mixer's pace: unscaled frame time, so a slowed game
  // does not stretch them.
  void Render(World& world) override;
  void ApplicationPause(World& world, bool paused) override;

  IAudioDevice& device() const { return *device_; }

  // Sources with a voice, so volume and mute changes reach the device.
  void Track(AudioSource* source);
  void Untrack(AudioSource* source);

 private:
  IAudioDevice* device_;
  std::vector<AudioSource*> playing_;
};

}  // namespace engine
