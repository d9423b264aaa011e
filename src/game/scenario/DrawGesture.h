#pragma once

#include "engine/math/Vector.h"

#include <functional>

namespace spanfall {

/// The finger gesture that draws one beam, shared by the scenario runner and the level
/// validator so that both draw exactly as a player does.
struct DrawGesture {
    /// Frames moving from the first point to the second.
    static constexpr int MOVE_FRAMES = 10;
    /// Frames resting on the second point, so that the snapping trigger sees the finger in
    /// a physics step before it lifts.
    static constexpr int REST_FRAMES = 3;
    /// Frames after a finger lifts, for the release to be handled.
    static constexpr int RELEASE_FRAMES = 2;

    /// The longest wait for a double-tap window to close (two seconds at 60 frames per second).
    static constexpr int MAX_WAIT_FRAMES = 120;

    /// Puts `finger` down on `from`, moves it to `to`, rests and lifts it; `runFrames(n)`
    /// runs n frames of the game. A finger put down on a beam while the last touch on that
    /// beam is still inside the double-tap window would delete the beam instead of
    /// drawing, so the gesture first waits until the window has closed, as a player's hand
    /// does between one beam and the next.
    static void Draw(int finger, Vector2 from, Vector2 to, const std::function<void(int)>& runFrames);

private:
    static void AwaitDoubleTapWindow(const std::function<void(int)>& runFrames);
};

} // namespace spanfall
