/*
 * Tests how the mixer hands out its voices and sums them, with no audio device involved. Play
 * returns a voice id, or 0 when the request is refused, and that id is later used to query or stop
 * the voice. Time passes only through Advance and Mix, both counted in sample frames.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spanfall {
namespace {

// All samples hold the same value, so an expected output is simply value times volume, summed over
// the voices still playing.
ClipRef MakeClip(const std::string& name, size_t frames, float value = 0.5f) {
    return std::make_shared<const AudioClip>(AudioClip{name, std::vector<float>(frames, value)});
}

TEST(AudioMixerTest, BusyPoolDropsPlainPlaysAndStealsTheOldestForForcedOnes) {
    AudioMixer mixer(3);
    ClipRef clip = MakeClip("c", 1000);
    VoiceId first = mixer.Play({clip});
    VoiceId second = mixer.Play({clip});
    VoiceId third = mixer.Play({clip});
    ASSERT_NE(third, 0u);
    EXPECT_EQ(mixer.busyVoices(), 3);

    EXPECT_EQ(mixer.Play({clip}), 0u) << "a plain play on a full pool is dropped";
    EXPECT_TRUE(mixer.IsPlaying(first));

    // The request's fields are clip, volume, loop and force.
    VoiceId forced = mixer.Play({clip, 1, false, true});
    ASSERT_NE(forced, 0u);
    EXPECT_FALSE(mixer.IsPlaying(first)) << "the oldest voice is the one taken over";
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(third));
    EXPECT_TRUE(mixer.IsPlaying(forced));

    // The next forced play takes the next oldest, not the voice just started.
    VoiceId again = mixer.Play({clip, 1, false, true});
    EXPECT_FALSE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(forced));
    EXPECT_TRUE(mixer.IsPlaying(again));

    // A stopped voice frees its slot for a plain play; stopping a stolen id is harmless.
    mixer.Stop(first);
    mixer.Stop(third);
    EXPECT_NE(mixer.Play({clip}), 0u);
    // The forced play took over the slot of `first`. Stop must match the id and not just the slot,
    // or stopping `first` would have silenced this voice.
    EXPECT_TRUE(mixer.IsPlaying(forced));
}

TEST(AudioMixerTest, OneShotsEndAfterTheirLengthAndLoopsWrap) {
    AudioMixer mixer(4);
    VoiceId shot = mixer.Play({MakeClip("shot", 100)});
    VoiceId looped = mixer.Play({MakeClip("loop", 100), 1, true});
    mixer.Advance(99);
    EXPECT_TRUE(mixer.IsPlaying(shot));
    mixer.Advance(1);
    EXPECT_FALSE(mixer.IsPlaying(shot));
    // With the 100 frames before, the loop has now run 1100 frames, eleven times its length.
    mixer.Advance(1000);
    EXPECT_TRUE(mixer.IsPlaying(looped));
    EXPECT_EQ(mixer.busyVoices(), 1);
}

TEST(AudioMixerTest, MixSumsVoicesScaledByVolumeIntoBothChannelsAndClips) {
    AudioMixer mixer(4);
    mixer.Play({MakeClip("a", 4, 0.5f), 0.5f});
    mixer.Play({MakeClip("b", 2, 0.25f)});
    // Output is interleaved stereo: six frames of two channels.
    float out[12];
    mixer.Mix(out, 6);
    // Frames 0 and 1 hold both voices: 0.5 * 0.5 + 0.25 = 0.5. Then the shorter clip is over and
    // 0.25 remains, and from frame 4 there is silence.
    const float expected[6] = {0.5f, 0.5f, 0.25f, 0.25f, 0, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << "frame " << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], expected[i]) << "frame " << i;
    }
    EXPECT_EQ(mixer.busyVoices(), 0);

    for (int i = 0; i < 4; ++i)
        mixer.Play({MakeClip("loud", 8, 0.9f)});
    // Four voices of 0.9 sum to 3.6 before clipping.
    mixer.Mix(out, 2);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "a sum past full scale is clipped";
}

TEST(AudioMixerTest, OddRequestsAreRefusedOrClamped) {
    AudioMixer mixer(2);
    EXPECT_EQ(mixer.Play({nullptr}), 0u);
    EXPECT_EQ(mixer.Play({MakeClip("empty", 0)}), 0u);
    mixer.Play({MakeClip("nan", 4, 1.0f), std::nanf("")});
    float out[2];
    mixer.Mix(out, 1);
    // The clip is at full scale, so silence here shows that a NaN volume counts as 0 and does not
    // spread into the output.
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

} // namespace
} // namespace spanfall
