/*
 * Checks how the hub spreads sounds over its audio sources: a sound takes the first source in list
 * order that is not playing, and is dropped if there is none.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "game/foundation/PublicController.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(PlayVoiceTest, UsesTheFirstFreeChannelAndDropsWhenAllAreBusy) {
  TestWorld test;
  engine::SceneObject* object = test.CreateObject("Sound");
  auto* hub = object->AddComponent<PublicController>();
  auto* one = object->AddComponent<engine::AudioSource>();
  auto* two = object->AddComponent<engine::AudioSource>();
  hub->audioSources = {one, two};
  engine::AudioClip clip{"Click", "", 1.0f};
  engine::AudioClip other{"Hit", "", 1.0f};
  // Loop is set in the pack on purpose, to show that the source does not take it over.
  hub->PlayVoice(VoicePack{"Click", &clip, 0.4f, true});
  EXPECT_TRUE(one->isPlaying());
  EXPECT_EQ(one->clip, &clip);
  EXPECT_FLOAT_EQ(one->volume, 0.4f);
  EXPECT_FALSE(one->loop) << "the pack's loop flag is not used";
  hub->PlayVoice(VoicePack{"Hit", &other, 1.0f, false});
  EXPECT_EQ(two->clip, &other);
  // Both sources are busy now. The volume of 0.7 differs from the playing 0.4, so an overwritten
  // channel would show.
  hub->PlayVoice(VoicePack{"Click", &clip, 0.7f, false});
  EXPECT_EQ(one->clip, &clip);
  EXPECT_FLOAT_EQ(one->volume, 0.4f) << "no free channel: the sound is dropped";
  // Frees a channel first, otherwise the two calls below would play nothing for lack of room.
  one->Stop();
  hub->PlayVoice(std::optional<VoicePack>{});
  hub->PlayVoice(VoicePack{"Silent", nullptr, 1, false});
  EXPECT_FALSE(one->isPlaying()) << "a missing sound or a pack without clip plays nothing";
}

}  // namespace
