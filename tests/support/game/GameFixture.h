#pragma once

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "game/core/GameStatus.h"
#include "game/services/LocalPublisherKit.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace spanfall {

/// A headless engine over a fresh data folder (the process's data folder for the test) with
/// an open store; the game state is reset
/// before and after each test.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();
    ~GameFixture() override;

    /// Starts the local publisher kit with `cohort`; `ready` skips its start-up delay.
    LocalPublisherKit& StartKit(const std::string& cohort, bool ready = true,
                                AdsOutcome ads = AdsOutcome::REWARD);
    /// Closes and reopens the engine and the store on the same data folder: a new launch.
    void Relaunch();
    /// The kit (ready), then the real main scene over the shipped levels with its screens,
    /// run for two frames: the menu, with the level of the counter prepared behind it.
    void LaunchMainScene(const std::string& cohort = "LEADERBOARD", AdsOutcome ads = AdsOutcome::REWARD);
    /// A finger tap on the middle of the widget `name` as laid out now, then one frame. Fails
    /// when the widget is hidden or something else catches the touch there.
    ::testing::AssertionResult TapWidget(const std::string& name);
    /// A key pressed for a frame and released.
    void PressKey(Key key);
    /// Frames until the game's status is `wanted`, for at most `seconds` of game time.
    void RunUntilStatus(Status wanted, double seconds);

    test::TempDir dataDir;
    std::unique_ptr<Engine> engine;
    LocalPublisherKit* kit = nullptr;
    /// The kit shows its adverts in the scene, as in the window (set before starting it).
    bool adOverlay = false;
};

} // namespace spanfall
