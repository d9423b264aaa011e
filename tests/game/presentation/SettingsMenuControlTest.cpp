/*
 * Launches the main scene with sound going to a recording null device and checks the switches for
 * music, effects and vibration. Marks reads what the panel shows and Outputs what is really
 * playing or buzzing, both in the same order. A true mark means switched off while a true output
 * means heard, so the two arrays are opposites for the same settings. The switches are kept in the
 * preferences, which is why tests write those before Launch and use Relaunch to play a restart.
 */
#include "game/presentation/SettingsMenuControl.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "game/core/A.h"
#include "game/core/Constants.h"
#include "game/core/FirstLoadEvent.h"
#include "game/core/GameStatus.h"
#include "game/core/Preload.h"
#include "game/levels/EnvironmentControl.h"
#include "game/presentation/SoundControl.h"
#include "game/scene/GameScenes.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace spanfall {
namespace {

/// The real main scene with its settings panel, heard through the recording null device.
class SettingsMenuControlTest : public GameFixture {
protected:
    void Launch() {
        PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
        HeadlessLoop::Install(*engine);
        UISystem::Current();
        StartKit("LEADERBOARD");
        // Without the variable the levels are looked for from the working directory, as
        // "./data/levels".
        const char* source = std::getenv("SPANFALL_SOURCE_DIR");
        SceneManager& scenes = engine->runtime().scenes;
        ASSERT_TRUE(RegisterGameScenes(scenes, std::string(source ? source : ".") + "/data/levels"));
        scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
        engine->RunFrames(2);
        // Looked up again on each launch, after the scene has loaded and run two frames; a pointer
        // from before a Relaunch must not be used.
        settings = FindObjectOfType<SettingsMenuControl>();
        ASSERT_NE(settings, nullptr);
    }

    /// Flips a switch as the player does: through the gear and the open panel.
    bool Flip(const char* button) {
        // The gear is pressed only while the panel is closed, so a second flip with the panel open
        // goes straight to the switch. False means that the gear or the switch could not be
        // pressed.
        if (!settings->panel->activeSelf() && !UI::ClickButton("settingsBtn"))
            return false;
        return UI::ClickButton(button);
    }

    NullAudioDevice& Heard() { return *AudioSystem::Current().nullDevice(); }
    bool Shown(const Handle<SceneObject>& mark) const { return mark && mark->activeSelf(); }
    /// The off marks of music, effects and vibration, in that order.
    std::array<bool, 3> Marks() const {
        return {Shown(settings->m_SoundToggleObject), Shown(settings->m_SoundFxToggleObject),
                Shown(settings->m_VibrationToggleObject)};
    }
    /// What sounds and buzzes now: the ambience, a win sound asked for, a haptic asked for.
    std::array<bool, 3> Outputs() {
        // Both records are emptied first, so whatever they hold afterwards comes from the two
        // requests below.
        Heard().ClearRecord();
        Haptics::ClearPlayed();
        // The status is forced for the requests and not put back, so a caller finds the game in
        // PLAYING afterwards.
        GameStatus::status = Status::PLAYING;
        SoundControl::Instance()->WinSound();
        A::Vibrate(A::Vib::Light);
        const auto& played = Heard().played();
        const std::string win = SoundControl::Instance()->winClip[0]->name;
        // Only the first win clip counts as the effect, so another recorded sound, such as a
        // button click, cannot pass for it.
        bool effect = std::any_of(played.begin(), played.end(), [&](auto& p) { return p.clip == win; });
        // The ambience is asked directly whether it is playing: its loop began earlier and would
        // be missing from the record just cleared.
        return {settings->audioSourceAmbient->isPlaying(), effect, !Haptics::Played().empty()};
    }

    SettingsMenuControl* settings = nullptr;
};

TEST_F(SettingsMenuControlTest, AFreshInstallHasVibrationOffAndTheRestOnWithTheVersionShown) {
    Launch();
    ASSERT_TRUE(FirstLoadEvent::Instance()->isFirstLoad);
    EXPECT_EQ(Marks(), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(Outputs(), (std::array<bool, 3>{true, true, false}));
    ASSERT_TRUE(settings->versionTxt);
    // With a start position of 0, rfind can match only at the very beginning, so the text must
    // start with V; the size check then asks for something after it.
    EXPECT_EQ(settings->versionTxt->text().rfind('V', 0), 0u);
    EXPECT_GT(settings->versionTxt->text().size(), 1u);

    // The player turns vibration on; the next launch is no first launch and keeps it.
    ASSERT_TRUE(Flip("vibrationToggleBtn"));
    // The preferences outlive the relaunch, and that is what the second half of the test rests on.
    Relaunch();
    Launch();
    EXPECT_FALSE(FirstLoadEvent::Instance()->isFirstLoad);
    EXPECT_EQ(Marks(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(Outputs(), (std::array<bool, 3>{true, true, true}));
}

TEST_F(SettingsMenuControlTest, EachSwitchOffSilencesExactlyItsOwnAndSurvivesARestart) {
    struct Case {
        const char* button;
        std::array<bool, 3> marks, heard;
    };
    // Each row turns on one mark and silences the output in the same place; the other two must
    // stay as they were.
    const Case cases[] = {
        {"soundToggleBtn", {true, false, false}, {false, true, true}},
        {"soundFxToggleBtn", {false, true, false}, {true, false, true}},
        {"vibrationToggleBtn", {false, false, true}, {true, true, false}},
    };
    for (const Case& c : cases) {
        // Makes this a later launch, because a first one would start with vibration off. A stored
        // 0 means switched on for all three keys, as the assert after Launch confirms.
        PrefsStore::SetInt(FirstLoadEvent::FIRST_LOAD, 1);
        for (const char* key : {A::SOUND, A::SOUNDFX, A::VIBRATION_KEY})
            PrefsStore::SetInt(key, 0);
        Launch();
        ASSERT_EQ(Marks(), (std::array<bool, 3>{false, false, false})) << c.button;
        ASSERT_TRUE(Flip(c.button));
        EXPECT_EQ(Marks(), c.marks) << c.button;
        EXPECT_EQ(Outputs(), c.heard) << c.button;
        Relaunch();
        Launch();
        EXPECT_EQ(Marks(), c.marks) << c.button << " after a restart";
        EXPECT_EQ(Outputs(), c.heard) << c.button << " after a restart";
        // Ends this case's session, so the next case can write its preferences before its own
        // launch.
        Relaunch();
    }
}

TEST_F(SettingsMenuControlTest, SwitchesActAtOnceOnWhatIsPlaying) {
    PrefsStore::SetInt(FirstLoadEvent::FIRST_LOAD, 1);
    Launch();
    AudioSource& ambience = *settings->audioSourceAmbient;
    ASSERT_TRUE(ambience.isPlaying());
    ASSERT_TRUE(ambience.loop);
    // Only membership is checked, so any of the general tracks may be the one playing.
    EXPECT_NE(std::find(settings->bgSounds.begin(), settings->bgSounds.end(), ambience.clip),
              settings->bgSounds.end());

    SoundControl::Instance()->WinSound();
    auto sounding = [] {
        auto& pool = SoundControl::Instance()->audioSources;
        return std::count_if(pool.begin(), pool.end(), [](auto& s) { return s->isPlaying(); });
    };
    // Some effect must be sounding first, or the zero after the switch would prove nothing.
    ASSERT_GT(sounding(), 0);
    ASSERT_TRUE(Flip("soundFxToggleBtn"));
    EXPECT_EQ(sounding(), 0) << "the win sound is cut off";
    EXPECT_TRUE(ambience.isPlaying()) << "the ambience is not an effect";

    ASSERT_TRUE(Flip("soundToggleBtn"));
    EXPECT_FALSE(ambience.isPlaying());
    // Cleared while the music is off, so the start of the track is the one entry expected. Effects
    // are still off from the step above, which keeps the button's click out of the record.
    Heard().ClearRecord();
    ASSERT_TRUE(Flip("soundToggleBtn"));
    EXPECT_TRUE(ambience.isPlaying());
    ASSERT_EQ(Heard().played().size(), 1u) << "a freshly started track, no click with effects off";
    EXPECT_EQ(Heard().played()[0].clip, ambience.clip->name);
}

TEST_F(SettingsMenuControlTest, AnEnvironmentsOwnLoopPlaysWhileItIsShownAndTheGeneralTracksAfterIt) {
    Launch();
    // Environments are found by full name, "Environment desert" for "desert"; an unknown name
    // gives null, which the assert below catches.
    auto env = [](const std::string& name) -> SceneObject* {
        for (auto& e : EnvironmentControl::Instance()->envs)
            if (e && e->name == "Environment " + name)
                return e.Get();
        return nullptr;
    };
    SceneObject* desert = env("desert");
    SceneObject* meadow = env("meadow");
    ASSERT_TRUE(desert && meadow);
    AudioSource& ambience = *settings->audioSourceAmbient;
    // Reads the clip at the time of the call, so it can be asked again after the environment has
    // changed.
    auto general = [&] {
        return std::find(settings->bgSounds.begin(), settings->bgSounds.end(), ambience.clip) !=
               settings->bgSounds.end();
    };

    EnvironmentControl::Instance()->EnableEnv(desert);
    engine->RunFrames(1);
    ASSERT_TRUE(ambience.clip);
    EXPECT_EQ(ambience.clip->name, "ambience_desert");
    EXPECT_TRUE(ambience.isPlaying());
    // Off and on again while the desert is shown: the music must come back with the desert's own
    // loop and not with a general track.
    ASSERT_TRUE(Flip("soundToggleBtn"));
    EXPECT_FALSE(ambience.isPlaying()) << "the music switch still rules";
    ASSERT_TRUE(Flip("soundToggleBtn"));
    EXPECT_EQ(ambience.clip->name, "ambience_desert") << "switched back on in the desert";

    EnvironmentControl::Instance()->EnableEnv(meadow);
    engine->RunFrames(1);
    EXPECT_TRUE(general()) << ambience.clip->name;
    EXPECT_TRUE(ambience.isPlaying());
}

TEST_F(SettingsMenuControlTest, TheGearOpensThePanelItsCloseClosesItAndNoConsentEntryIsOffered) {
    Launch();
    ASSERT_FALSE(settings->panel->activeSelf());
    ASSERT_TRUE(UI::ClickButton("settingsBtn"));
    EXPECT_TRUE(settings->panel->activeSelf());
    // The panel is open at this point, so the entry is hidden for its own sake and not because its
    // parent is closed.
    EXPECT_FALSE(UI::FindWidget("consentBtn")->activeInHierarchy()) << "the kit has no privacy screen";
    ASSERT_TRUE(UI::ClickButton("settingsCloseBtn"));
    EXPECT_FALSE(settings->panel->activeSelf());

    // A kit's privacy screen closing takes the panel with it.
    settings->OpenSettings();
    settings->GDPRConsent();
    engine->RunFrames(2);
    EXPECT_FALSE(settings->panel->activeSelf());
}

} // namespace
} // namespace spanfall
