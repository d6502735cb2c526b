/*
 * Registers AudioSource with the given registry and binds its play, stop, pause and resume methods
 * under text names.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>()
      .Bind("Play", &AudioSource::Play)
      .Bind("Stop", &AudioSource::Stop)
      .Bind("Pause", &AudioSource::Pause)
      .Bind("UnPause", &AudioSource::UnPause);
}

}  // namespace engine
