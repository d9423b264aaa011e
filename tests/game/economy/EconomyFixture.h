#pragma once

#include "game/levels/FlowFixture.h"

#include <string>
#include <vector>

namespace spanfall {

class LevelCompletePanel;
class Text;

/// The game flow with real physics and the economy around it: the pools (with the coin
/// components), CoinControl, CoinCreator, a coin counter, and the level complete panel in
/// a complete screen that the game controller shows on a win.
class EconomyFixture : public FlowFixture {
protected:
    /// Builds the scene with `mains` as FlowFixture::Build does, and the economy beside it.
    void BuildEconomy(const std::string& cohort, const std::vector<LevelFile>& mains);
    /// A level whose coin spot hangs 3 units over a small solid platform (or over nothing
    /// but the lose volume far below).
    static LevelFile CoinLevel(const std::string& title, bool withPlatform);
    /// Starts the current level, presses Go and runs until it is won (at most `seconds`).
    bool WinCurrentLevel(double seconds = 8);
    /// The count of active objects under `parent`.
    static int ActiveChildren(const SceneObject& parent);

    LevelCompletePanel* panel = nullptr;
    SceneObject* completeView = nullptr;
    SceneObject* coinIcon = nullptr;
    Text* coinCounter = nullptr;
};

} // namespace spanfall
