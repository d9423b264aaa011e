#pragma once

#include "engine/app/Engine.h"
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

    test::TempDir dataDir;
    std::unique_ptr<Engine> engine;
    LocalPublisherKit* kit = nullptr;
};

} // namespace spanfall
