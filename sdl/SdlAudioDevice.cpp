/*
 * Plays clips through SDL_mixer and hands out voice numbers that outlive the sounds they name.
 * Play() needs a successful Open(); before that it returns 0, the number for no voice. It fetches
 * the decoded clip, finds an idle channel and records the new voice in that channel's slot. The
 * later calls turn the voice back into a channel through ChannelOf() and do nothing once the sound
 * has ended.
 */
#include "sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 256;

// Clamps first, then adds 0.5 so the cast rounds to nearest: 0.7 * 128 = 89.6 becomes 90.
int MixerVolume(float volume) {
  return int(std::clamp(volume, 0.0f, 1.0f) * float(MIX_MAX_VOLUME) + 0.5f);
}
}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  chunks_.clear();  // the clips go before the mixer closes
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("audio: cannot open the mixer (") + Mix_GetError() +
                 "), playing silently");
    // Undoes the subsystem start above, since the destructor skips its cleanup while open_ is
    // false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  channels_.resize(size_t(Mix_AllocateChannels(kInitialChannels)));
  open_ = true;
  return true;
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
  auto it = chunks_.find(clip.path);
  if (it != chunks_.end()) return it->second.get();
  ChunkPtr chunk(Mix_LoadWAV(clip.path.c_str()));
  if (!chunk)
    Log::Error("audio: cannot read clip " + clip.name + " (" + clip.path + "): " + Mix_GetError());
  // Remembered either way: one error line per file.
  return (chunks_[clip.path] = std::move(chunk)).get();
}

// Mix_Playing() also counts paused channels, so a paused voice keeps its place. When all are busy
// the count doubles, 16 to 32 and so on up to 256, and the first new channel is returned; -1 means
// no room.
int SdlAudioDevice::FreeChannel() {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (!Mix_Playing(int(i))) return int(i);
  if (channels_.size() >= size_t(kMaxChannels)) return -1;
  size_t first = channels_.size();
  channels_.resize(size_t(Mix_AllocateChannels(int(first * 2))));
  return channels_.size() > first ? int(first) : -1;
}

VoiceId SdlAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  if (!open_) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  int channel = FreeChannel();
  if (channel < 0) return 0;
  // Set before the start, so the sound does not begin at the level left by the channel's previous
  // voice.
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  VoiceId voice = nextVoice_++;
  channels_[size_t(channel)] = {voice, false};
  return voice;
}

// A finished voice stays in its slot until the channel is reused, hence the Mix_Playing() check.
// Voice 0 is refused because empty slots hold it.
int SdlAudioDevice::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].voice == voice) return Mix_Playing(int(i)) ? int(i) : -1;
  return -1;
}

void SdlAudioDevice::Stop(VoiceId voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channels_[size_t(channel)] = {};
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudioDevice::Pause(VoiceId voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_Pause(channel);
  channels_[size_t(channel)].paused = true;
}

void SdlAudioDevice::Resume(VoiceId voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_Resume(channel);
  channels_[size_t(channel)].paused = false;
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
  return ChannelOf(voice) >= 0;
}

void SdlAudioDevice::PauseAll() {
  if (open_) Mix_Pause(-1);
}

void SdlAudioDevice::ResumeAll() {
  if (!open_) return;
  // Voices their sources paused stay paused.
  for (size_t i = 0; i < channels_.size(); ++i)
    if (!channels_[i].paused) Mix_Resume(int(i));
}

}  // namespace engine
