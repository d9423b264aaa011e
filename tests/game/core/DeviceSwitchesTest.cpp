/*
 * Checks the sound and vibration switches, the haptic effects and their rate limit, screenshot
 * paths, and actions tied to the first launch. Calls go through the game's helpers, and the
 * results are read from stored preferences, the list of played haptics or an installed capture
 * callback. The haptics list keeps growing until cleared, so tests that count effects more than
 * once clear it between rounds.
 */
#include "engine/platform/Haptics.h"
#include "engine/platform/IO.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/ScreenCaptureService.h"
#include "engine/render/Screen.h"
#include "game/core/A.h"
#include "game/core/FirstLoadEvent.h"
#include "game/core/GameStatus.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

using DeviceSwitchesTest = GameFixture;

// A stored 1 means off and 0 means on, so a fresh install without these keys has everything on.
TEST_F(DeviceSwitchesTest, FreshInstallHasEverythingOnAndSwitchesStoreInverted) {
    EXPECT_TRUE(A::CanSound());
    EXPECT_TRUE(A::CanSoundFX());
    EXPECT_TRUE(A::CanVibrate());
    A::SetSound(false);
    A::SetSoundFX(false);
    A::SetVibrations(false);
    EXPECT_EQ(PrefsStore::GetInt("SOUND"), 1);
    EXPECT_EQ(PrefsStore::GetInt("SOUNDFX"), 1);
    EXPECT_EQ(PrefsStore::GetInt("vibration"), 1);
    EXPECT_FALSE(A::CanSound());
    A::SetVibrations(true);
    EXPECT_EQ(PrefsStore::GetInt("vibration"), 0);
}

TEST_F(DeviceSwitchesTest, EachHapticKindPlaysItsEffect) {
    using K = HapticEvent::Kind;
    // `ms` matters only for DURATION and `pattern` only for PATTERN; the other kinds leave them at
    // 0 and empty.
    struct Row {
        A::Vib vib;
        K kind;
        int ms;
        std::vector<int> pattern;
    };
    const Row rows[] = {{A::Vib::Success, K::PATTERN, 0, {20, 20}}, {A::Vib::Warning, K::PATTERN, 0, {10, 10}},
                        {A::Vib::Error, K::PATTERN, 0, {20, 20, 20}}, {A::Vib::Light, K::DURATION, 10, {}},
                        {A::Vib::Medium, K::DURATION, 15, {}},       {A::Vib::Heavy, K::DURATION, 20, {}},
                        {A::Vib::Big, K::STANDARD, 0, {}}};
    for (const Row& r : rows) {
        Haptics::ClearPlayed();
        A::Vibrate(r.vib);
        ASSERT_EQ(Haptics::Played().size(), 1u) << static_cast<int>(r.vib);
        EXPECT_EQ(Haptics::Played()[0].kind, r.kind);
        EXPECT_EQ(Haptics::Played()[0].milliseconds, r.ms);
        EXPECT_EQ(Haptics::Played()[0].pattern, r.pattern);
    }
    Haptics::ClearPlayed();
    // A value that has no effect of its own plays nothing instead of falling back to another kind.
    A::Vibrate(static_cast<A::Vib>(7));
    EXPECT_TRUE(Haptics::Played().empty());
}

TEST_F(DeviceSwitchesTest, HapticsAreRateLimitedOnRealTimeOnlyWhileRunningOrLost) {
    struct Row {
        Status status;
        double gapSeconds;
        size_t expected;
    };
    // Two calls are made per row, so 1 means the second was dropped. While running, a gap of 0.3 s
    // is too short and 0.6 s is enough; in PLAYING even two calls without a gap both play.
    const Row rows[] = {{Status::RUNNING, 0.3, 1}, {Status::RUNNING, 0.6, 2}, {Status::GAMEOVER, 0.3, 1},
                        {Status::PLAYING, 0.0, 2}, {Status::COMPLETE, 0.1, 2}};
    for (const Row& r : rows) {
        engine->RunHeadless(1.0); // clear of any earlier limit
        Haptics::ClearPlayed();
        GameStatus::status = r.status;
        A::Vibrate(A::Vib::Light);
        engine->RunHeadless(r.gapSeconds);
        A::Vibrate(A::Vib::Light);
        EXPECT_EQ(Haptics::Played().size(), r.expected) << ToString(r.status) << " gap " << r.gapSeconds;
    }
}

TEST_F(DeviceSwitchesTest, PausedGameStillCountsRealTimeForTheLimit) {
    GameStatus::status = Status::RUNNING;
    // A scale of 0 stops game time, so the second effect can play only if the limit is measured in
    // real time.
    Time::SetTimeScale(0);
    A::Vibrate(A::Vib::Light);
    engine->RunHeadless(0.6);
    A::Vibrate(A::Vib::Light);
    EXPECT_EQ(Haptics::Played().size(), 2u);
}

TEST_F(DeviceSwitchesTest, VibrationOffPlaysNothing) {
    A::SetVibrations(false);
    A::Vibrate(A::Vib::Big);
    EXPECT_TRUE(Haptics::Played().empty());
}

TEST_F(DeviceSwitchesTest, ScreenshotNamesFileAfterScreenSizeAndMakesTheFolder) {
    std::vector<std::string> captured;
    // Records the path and reports success without writing an image. It holds `captured` by
    // reference, so it is uninstalled before that vector goes out of scope.
    ScreenCaptureService::Install([&](const std::string& path) {
        captured.push_back(path);
        return true;
    });
    Screen::SetSize(1080, 1920);
    std::string folder = dataDir.path + "/shots";
    A::Screenshot(folder, "lvl");
    A::ScreenShotCamera(folder, "icon");
    ScreenCaptureService::Install(nullptr);
    EXPECT_TRUE(IO::IsDirExists(folder));
    // The screen shot's name gets width and height, giving lvl_1080_1920.png, while the camera
    // shot keeps its plain name.
    EXPECT_EQ(captured, (std::vector<std::string>{folder + "/lvl_1080_1920.png", folder + "/icon.png"}));
}

TEST_F(DeviceSwitchesTest, FirstLoadActionsRunOnceThenNotFirstLoadOnLaterLaunches) {
    int first = 0, later = 0;
    auto launch = [&] {
        // Fetched anew on every call, so no pointer is kept across a relaunch.
        FirstLoadEvent* e = FirstLoadEvent::Instance();
        e->FirstLoad([&] { ++first; });
        e->NotFirstLoad([&] { ++later; });
    };
    launch();
    EXPECT_EQ(PrefsStore::GetInt("FIRST_LOAD"), 1);
    // The stored FIRST_LOAD has to survive the relaunch: the first launch raises `first` to 1, and
    // the two after it raise only `later`, to 2.
    Relaunch();
    launch();
    Relaunch();
    launch();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(later, 2);
}

} // namespace
} // namespace spanfall
