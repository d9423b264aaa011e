#pragma once

#include "engine/math/Vector.h"

#include <functional>

namespace spanfall {

/// The double tap that removes a beam, shared by the scenario runner, the level validator
/// and the tests, so that all remove beams exactly as a player does.
struct TapGesture {
    /// Frames from the first finger down to the second: 0.2 s at 60 frames per second,
    /// well inside the game's double-tap window.
    static constexpr int GAP_FRAMES = 12;
    /// Frames after the second finger lifts, for the removal to be handled.
    static constexpr int RELEASE_FRAMES = 2;

    /// Two taps of `finger` at `at`; `runFrames(n)` runs n frames of the game.
    static void DoubleTap(int finger, Vector2 at, const std::function<void(int)>& runFrames);
};

} // namespace spanfall
