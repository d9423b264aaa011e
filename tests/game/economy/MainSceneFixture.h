#pragma once

#include "support/game/GameFixture.h"

#include <string>

namespace spanfall {

/// The real main scene over the shipped levels, with every screen and the economy, started
/// at a chosen main level with a chosen balance, and pressed by widget names as the scenario
/// runner presses them.
class MainSceneFixture : public GameFixture {
protected:
    /// Launches with the main level counter at `levelNumber` - 1 and `coins` stored, the
    /// tutorial done, and the rewarded videos ending as `ads` says; then opens the level.
    void Launch(int levelNumber, int coins, AdsOutcome ads = AdsOutcome::REWARD,
                const std::string& cohort = "LEADERBOARD");
    /// Presses a widget by name and runs a few frames (a video finishes in them).
    bool Click(const std::string& name);
    /// The text of the error toast now.
    static std::string Toast();
    /// Whether the toast draws over the widget `name` (a toast under a panel is never read).
    static bool ToastDrawnOver(const std::string& name);
};

} // namespace spanfall
