/*
 * Plays real WAV data through the SDL mixer device and checks its rules for voices: a successful
 * Play gives a non-zero id, 0 means nothing plays, and an id stays tied to its one playback even
 * when its channel is reused. The fixture opens the device and writes a tone file before each
 * test. The tests then ask about voices by id, or count paused channels through the mixer itself.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Log.h"
#include "sdl/SdlAudioDevice.h"

namespace engine {
namespace {

// Writes a short 16-bit mono tone as a WAV file.
void WriteTone(const std::filesystem::path& path, float seconds) {
  const uint32_t rate = 22050, samples = uint32_t(float(rate) * seconds);
  std::vector<int16_t> pcm(samples);
  // The sign flips every 50 samples, a square wave with a period of 100 samples: 22050 / 100 =
  // 220.5 Hz.
  for (uint32_t i = 0; i < samples; ++i) pcm[i] = int16_t((i / 50) % 2 ? 3000 : -3000);
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  o.write("RIFF", 4);
  // The RIFF size counts what follows it: 36 bytes of headers plus two bytes per sample. Two
  // seconds are 44100 samples, so 88236.
  u32(o, 36 + samples * 2);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, rate);
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, samples * 2);
  o.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(pcm.size() * 2));
}

// The SDL mixer on SDL's dummy output: real decoding and channels, no sound card.
class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads this variable when it starts audio, so it must be set before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(device.Open());
    auto dir = std::filesystem::path(::testing::TempDir());
    clip.name = "Tone";
    clip.path = (dir / "ringblade_tone.wav").string();
    clip.length = 2;
    WriteTone(clip.path, clip.length);
  }

  SdlAudioDevice device;
  AudioClip clip;
};

TEST_F(SdlAudioDeviceTest, PlaysStopsAndKeepsVoicesApart) {
  VoiceId a = device.Play(clip, 0.5f, false);
  VoiceId b = device.Play(clip, 1.0f, true);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(device.IsPlaying(a));
  EXPECT_TRUE(device.IsPlaying(b));
  device.Stop(a);
  EXPECT_FALSE(device.IsPlaying(a));
  EXPECT_TRUE(device.IsPlaying(b)) << "stopping one voice leaves the other";
  // The channel of the stopped voice is free again, so this Play may take it.
  VoiceId c = device.Play(clip, 1.0f, false);
  EXPECT_FALSE(device.IsPlaying(a)) << "a reused channel does not revive an old voice";
  EXPECT_TRUE(device.IsPlaying(c));
}

TEST_F(SdlAudioDeviceTest, PausedVoicesStayPausedWhenTheAppResumes) {
  VoiceId paused = device.Play(clip, 1.0f, true);
  VoiceId running = device.Play(clip, 1.0f, true);
  device.Pause(paused);
  device.PauseAll();
  device.ResumeAll();
  EXPECT_TRUE(device.IsPlaying(paused)) << "paused, not over";
  // IsPlaying is true for paused voices too, so the mixer's own count of paused channels shows the
  // difference. ResumeAll must leave alone a voice that was paused before PauseAll.
  EXPECT_EQ(Mix_Paused(-1), 1) << "exactly the voice its source paused";
  device.Resume(paused);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_TRUE(device.IsPlaying(running));
}

TEST_F(SdlAudioDeviceTest, AnUnreadableClipPlaysNothingAndSaysSoOnce) {
  AudioClip missing{"Missing", "/nonexistent/missing.wav", 1};
  LogCapture log;
  EXPECT_EQ(device.Play(missing, 1, false), 0u);
  EXPECT_EQ(device.Play(missing, 1, false), 0u);
  // Two failed plays but one error: the failure is logged for the clip, not for each attempt.
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("Missing"));
}

TEST_F(SdlAudioDeviceTest, ManyVoicesAtOnceGetMoreChannels) {
  std::vector<VoiceId> voices;
  // SDL_mixer has 8 channels by default, so 40 voices fit only if the device allocates more. They
  // loop, so none ends and frees a channel while the others start.
  for (int i = 0; i < 40; ++i) voices.push_back(device.Play(clip, 0.1f, true));
  for (VoiceId v : voices) {
    EXPECT_NE(v, 0u);
    EXPECT_TRUE(device.IsPlaying(v));
  }
}

}  // namespace
}  // namespace engine
