/*
 * Checks which game sounds reach the audio device, and when a sound is held back. The fixture
 * builds a SoundControl on a live engine, and the tests call its methods, then count clips by name
 * in the null device's record. That record grows until it is cleared, so each count covers
 * everything since the last clearing.
 */
#include "game/presentation/SoundControl.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Haptics.h"
#include "game/core/A.h"
#include "game/presentation/VisualControl.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace spanfall {
namespace {

/// SoundControl with its synthesised clips and a pool of POOL_SIZE sources, heard through
/// the recording null device.
class SoundControlTest : public GameFixture {
protected:
    SoundControlTest() {
        HeadlessLoop::Install(*engine);
        sound = SceneObject::Create("SoundControl")->AddComponent<SoundControl>();
        engine->RunFrames(1);
        // Cleared after the first frame, so that nothing played during set-up enters a test's
        // count.
        Heard().ClearRecord();
    }

    NullAudioDevice& Heard() { return *AudioSystem::Current().nullDevice(); }
    int Count(const std::string& clip) {
        const auto& played = Heard().played();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&](auto& p) { return p.clip == clip; }));
    }
    /// Keeps every source busy with the (long) win clip.
    void FillPool() {
        for (int i = 0; i < SoundControl::POOL_SIZE; ++i)
            sound->PlaySound(sound->winClip[0], 1, false);
        ASSERT_TRUE(std::all_of(sound->audioSources.begin(), sound->audioSources.end(),
                                [](auto& s) { return s->isPlaying(); }));
        // The filling plays are win clips themselves; left in the record, they would spoil the
        // later check that WinSound adds exactly one.
        Heard().ClearRecord();
    }

    SoundControl* sound = nullptr;
};

// The first wood break uses up the interval, so the iron one at the same instant and the wood one
// 0.05 s later stay silent. At 0.15 s the super beam is heard, through the iron clip.
TEST_F(SoundControlTest, BreakSoundsAreLimitedToOnePerTenthOfASecondOfRealTime) {
    sound->Break(BeamType::WOOD);
    sound->Break(BeamType::IRON);
    engine->RunHeadless(0.05);
    sound->Break(BeamType::WOOD);
    EXPECT_EQ(Count(sound->breakWoodClip[0]->name) + Count(sound->breadIronClip[0]->name), 1);
    engine->RunHeadless(0.1);
    sound->Break(BeamType::SUPER);
    EXPECT_EQ(Count(sound->breadIronClip[0]->name), 1);
}

TEST_F(SoundControlTest, WithEveryVoiceBusyABreakIsDroppedAndAForcedSoundCutsIn) {
    FillPool();
    sound->Break(BeamType::WOOD);
    EXPECT_EQ(Count(sound->breakWoodClip[0]->name), 0);
    sound->WinSound();
    EXPECT_EQ(Count(sound->winClip[0]->name), 1);
    auto louder = std::count_if(sound->audioSources.begin(), sound->audioSources.end(),
                                [](auto& s) { return s->volume() == 0.5f; });
    EXPECT_EQ(louder, 1);
}

TEST_F(SoundControlTest, EffectsSwitchedOffPlayNothing) {
    A::SetSoundFX(false);
    sound->Go();
    sound->Snap(true);
    sound->DestroyBeam();
    EXPECT_TRUE(Heard().played().empty());
    // The same Go call is silent before this switch and heard after it, which ties the silence to
    // the setting.
    A::SetSoundFX(true);
    sound->Go();
    EXPECT_EQ(Count(sound->goClip[0]->name), 1);
}

TEST_F(SoundControlTest, AnErrorToastShowsItsTextWithALightHapticAndTheErrorSound) {
    auto* visual = SceneObject::Create("VisualControl")->AddComponent<VisualControl>();
    SceneObject* toast = SceneObject::Create("Toast");
    visual->errorVisualTxt = toast->AddComponent<Text>();
    Haptics::ClearPlayed();
    visual->ShowErrorVisual("这不能连接!", true);
    EXPECT_EQ(visual->errorVisualTxt->text(), "这不能连接!");
    ASSERT_EQ(Haptics::Played().size(), 1u);
    EXPECT_EQ(Haptics::Played()[0].milliseconds, 10);
    EXPECT_EQ(Count(sound->errorClip->name), 1);
    // The record is not cleared in between, so a count still at 1 means the second toast made no
    // error sound.
    visual->ShowErrorVisual("不能连接!", false);
    EXPECT_EQ(Count(sound->errorClip->name), 1);

    visual->visualTxt = toast->AddComponent<Text>();
    visual->ShowLevelEndVisual();
    // Any entry of the list will do; the test does not depend on which one is picked.
    const auto& praise = visual->levelEndVisauls;
    EXPECT_NE(std::find(praise.begin(), praise.end(), visual->visualTxt->text()), praise.end());
}

} // namespace
} // namespace spanfall
