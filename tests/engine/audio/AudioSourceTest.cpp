/*
 * Tests sound from the bank of named clips through AudioSource down to the mixer and the device.
 * In a headless engine the null device keeps a list of what was played and when, so the tests can
 * check sounds without hearing them, and voices end as engine frames pass. The last test starts an
 * engine that is not headless with an unusable audio driver and expects the same null device to
 * step in.
 */
#include "engine/audio/AudioSource.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace spanfall {
namespace {

TEST(SoundBankTest, EverySoundIsAudibleFiniteAndWithinFullScale) {
    std::vector<std::string> names = SoundBank::Names();
    EXPECT_GE(names.size(), 13u);
    for (const std::string& name : names) {
        ClipRef clip = SoundBank::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->lengthSeconds(), 0.03f) << name;
        float peak = 0;
        for (float s : clip->samples) {
            // Finiteness needs its own check: std::max(peak, NaN) returns peak, so a NaN sample
            // would leave no mark on the peak.
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.2f) << name << " is (nearly) silent";
        EXPECT_LE(peak, 1.0f) << name;
    }
}

TEST(SoundBankTest, AmbienceLoopsHaveNoClickAtTheSeam) {
    for (const char* name :
         {"ambience_wind", "ambience_harbour", "ambience_night", "ambience_desert", "ambience_alien"}) {
        ClipRef clip = SoundBank::Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->lengthSeconds(), 5.0f) << name;
        const auto& s = clip->samples;
        // The jump from the last sample back to the first is no bigger than a usual step.
        float typical = 0;
        // Despite its name, `typical` ends up as the largest step between neighbouring samples, so
        // the seam may be as steep as the steepest place inside the clip but no steeper.
        for (size_t i = 1; i < s.size(); ++i)
            typical = std::max(typical, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), typical) << name;
    }
}

TEST(SoundBankTest, UnknownNameIsLoggedAndNull) {
    // The capture has to exist before the lookup, or the logged line would be missed.
    LogCapture log;
    EXPECT_EQ(SoundBank::Get("trumpet"), nullptr);
    EXPECT_TRUE(log.Contains("trumpet"));
}

// Each test gets its own engine, and with it a fresh record of plays. device() dereferences the
// null device without a check, which relies on the engine being headless.
struct AudioSourceTest : ::testing::Test {
    Engine engine;
    NullAudioDevice& device() { return *AudioSystem::Current().nullDevice(); }
};

TEST_F(AudioSourceTest, HeadlessRecordsWhatPlayedAndWhenAndVoicesEndOnTime) {
    ASSERT_NE(AudioSystem::Current().nullDevice(), nullptr);
    auto* source = SceneObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip("coin");
    engine.RunFrames(6);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(device().played().size(), 1u);
    EXPECT_EQ(device().played()[0].clip, "coin");
    // Six frames of 1/60 s passed before Play, so the sound is stamped at 0.1 s.
    EXPECT_NEAR(device().played()[0].timeSeconds, 6.0 / 60.0, 1e-9);

    // Runs to 0.05 s before the clip's end, then 0.1 s on to 0.05 s after it. Both margins are
    // longer than one frame of 0.0167 s, so rounding to whole frames cannot change the outcome.
    engine.RunHeadless(source->clip->lengthSeconds() - 0.05);
    EXPECT_TRUE(source->isPlaying());
    engine.RunHeadless(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsStopStopsAndDeactivationSilences) {
    SceneObject* object = SceneObject::Create("speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip("ambience_wind");
    source->loop = true;
    source->Play();
    source->Play();
    EXPECT_EQ(AudioSystem::Current().mixer().busyVoices(), 1) << "a restart does not stack voices";
    engine.RunHeadless(20);
    EXPECT_TRUE(source->isPlaying()) << "a loop plays on past its length";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    // The flag is set while the object is already active, so it takes a switch off and on again to
    // start the sound.
    source->playOnAwake = true;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioSystem::Current().mixer().busyVoices(), 0);
    SceneObject::Destroy(object);
    // Two calls to Play and the start on reactivation make three. The record counts starts, so the
    // restart is listed although it never held a second voice.
    EXPECT_EQ(device().played().size(), 3u);
}

TEST_F(AudioSourceTest, ForcedPlayStillSoundsWhenOneShotsFillThePool) {
    auto* source = SceneObject::Create("speaker")->AddComponent<AudioSource>();
    ClipRef coin = SoundBank::Get("coin");
    for (int i = 0; i < AudioSystem::Current().mixer().voiceCount() + 3; ++i)
        source->PlayOneShot(coin);
    // The device records only plays that got a voice, so the three extra ones leave no entry.
    EXPECT_EQ(device().played().size(), static_cast<size_t>(AudioSystem::Current().mixer().voiceCount()))
        << "one-shots beyond the pool are dropped";
    source->SetClip("error");
    // The pool is still full here. Play gets a voice all the same because it takes one over, while
    // PlayOneShot gives up.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(device().played().back().clip, "error");
}

TEST_F(AudioSourceTest, PlayWithoutClipIsLoggedNotFatal) {
    LogCapture log;
    auto* source = SceneObject::Create("mute")->AddComponent<AudioSource>();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("no clip"));
}

TEST(AudioSystemTest, NoSoundCardMeansOneLogLineAndSilence) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The value is copied before setenv, which may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_sound_card", 1);
    {
        // The capture is made before the engine so that it sees what is logged during start-up.
        // The block ends the engine's life before the environment variable is put back.
        LogCapture log;
        Engine engine({.headless = false});
        AudioSystem& audio = AudioSystem::Current();
        EXPECT_NE(audio.nullDevice(), nullptr) << "silence on the null device";
        EXPECT_TRUE(log.Contains("no audio"));
        auto* source = SceneObject::Create("speaker")->AddComponent<AudioSource>();
        source->SetClip("go");
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        engine.RunFrames(2);
    }
    // A null `old` means the variable was not set at all, which is not the same as empty, so it is
    // removed again.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace spanfall
