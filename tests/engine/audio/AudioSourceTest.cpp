/*
 * Checks when an audio source holds a voice and when it gives it back, measured in stepped game
 * time and not in real time. The fixture installs an AudioSystem over a silent device in the
 * world, and the sources it hands out share one clip. Tests start or stop a source, step the world
 * by frames or seconds, then read the outcome from the source itself or from the device's voice
 * count and volumes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/content/Assets.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A world at 60 frames per second with the silent device and a one-second
// clip, the way headless runs play sound.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    // At this step 60 frames add up to the clip's one second, so a test can count frames against
    // its length.
    world.frameTime = 1.0f / 60.0f;
    world.OwnService(std::make_unique<AudioSystem>(&device));
    oneSecond.name = "Hit";
    oneSecond.length = 1.0f;
  }

  AudioSource* NewSource(const char* name) {
    AudioSource* s = world.scene().CreateObject(name)->AddComponent<AudioSource>();
    s->clip = &oneSecond;
    return s;
  }

  // The audio system is given a plain pointer to the device. Members are destroyed in reverse
  // order, so the device has to stay declared above the world.
  SilentAudioDevice device;  // outlives the world and its sources
  World world;
  AudioClip oneSecond;
};

TEST_F(AudioSourceTest, OneSecondClipKeepsTheSourceBusyForOneSecondOfGameTime) {
  AudioSource* s = NewSource("Channel");
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // 59 frames are about 0.983 s, just short of the end.
  world.StepFrames(59);
  EXPECT_TRUE(s->isPlaying()) << "still busy after 59 of 60 frames";
  world.StepFrames(1);
  EXPECT_FALSE(s->isPlaying()) << "free once one second has passed";
}

TEST_F(AudioSourceTest, FirstFreeChannelTakesTheNextSound) {
  AudioSource* channels[] = {NewSource("A"), NewSource("B")};
  // Takes the first idle channel in array order, or gives nullptr when none is idle.
  auto playOnFreeChannel = [&]() -> AudioSource* {
    for (AudioSource* c : channels)
      if (!c->isPlaying()) {
        c->Play();
        return c;
      }
    return nullptr;
  };
  EXPECT_EQ(playOnFreeChannel(), channels[0]);
  world.StepSeconds(0.5f);
  EXPECT_EQ(playOnFreeChannel(), channels[1]);
  EXPECT_EQ(playOnFreeChannel(), nullptr) << "every channel busy: the sound is dropped";
  // A has now played 0.5 + 0.55 = 1.05 s and is over, while B is only at 0.55 s.
  world.StepSeconds(0.55f);
  EXPECT_EQ(playOnFreeChannel(), channels[0]) << "the first channel is over";
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
  AudioSource* s = NewSource("Music");
  s->loop = true;
  s->Play();
  world.StepSeconds(5);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // Stopping has to release the voice on the device, not just silence it.
  EXPECT_EQ(device.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndDisablingStopsIt) {
  AudioSource* s = NewSource("Channel");
  s->SetEnabled(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(device.voiceCount(), 0u);

  s->SetEnabled(true);
  s->Play();
  ASSERT_TRUE(s->isPlaying());
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(device.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, WithoutClipNothingPlays) {
  AudioSource* s = NewSource("Channel");
  s->clip = nullptr;
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumeChangesReachThePlayingVoice) {
  AudioSource* s = NewSource("Channel");
  s->volume = 0.8f;
  s->Play();
  EXPECT_FLOAT_EQ(device.VolumeOf(s->voice()), 0.8f);
  s->mute = true;
  // Mute and volume are plain fields, so a change is expected at the device only after a frame has
  // run.
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(device.VolumeOf(s->voice()), 0.0f);
  EXPECT_TRUE(s->isPlaying()) << "a muted source still counts as playing";
  s->mute = false;
  s->volume = 0.3f;
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(device.VolumeOf(s->voice()), 0.3f);
}

TEST_F(AudioSourceTest, PausedSourceIsNotPlayingAndKeepsItsPlace) {
  AudioSource* s = NewSource("Channel");
  s->Play();
  world.StepSeconds(0.5f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // Longer than the whole clip: a source whose time ran on during the pause would be finished by
  // now.
  world.StepSeconds(2);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying()) << "the paused half second is still to play";
  world.StepSeconds(0.55f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ApplicationInBackgroundHoldsEverySound) {
  AudioSource* s = NewSource("Channel");
  s->Play();
  world.SetApplicationPaused(true);
  world.StepSeconds(3);
  world.SetApplicationPaused(false);
  EXPECT_TRUE(s->isPlaying());
  world.StepSeconds(1.05f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
  SceneObject* o = world.scene().CreateObject("Ambience");
  // Inactive before the component is added, so clip and playOnAwake are both set by the time
  // activation reads them.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = &oneSecond;
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, CopyOfAPlayingSourceIsSilent) {
  AudioSource* s = NewSource("Channel");
  s->volume = 0.4f;
  s->Play();
  // The copy takes over clip and volume but not the running voice.
  SceneObject* copy = world.scene().Instantiate(s->gameObject());
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(c->clip, &oneSecond);
  EXPECT_FLOAT_EQ(c->volume, 0.4f);
  EXPECT_TRUE(s->isPlaying());
}

}  // namespace
}  // namespace engine
