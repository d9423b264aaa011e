#pragma once

#include <chrono>

namespace spanfall {

/// The game's one wall clock: every reading of the date or the time of day goes through it,
/// so that a tester can start the game at any moment and move time on. By default it is the
/// machine's clock. Main-thread only.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();

    /// From now on the clock reads `start` and runs on with the machine's real time.
    static void StartAt(TimePoint start);
    /// The clock reads `start` and moves only by Step and Advance: headless runs and tests,
    /// so that the same run reads the same times.
    static void StartSteppedAt(TimePoint start);
    /// Moves a stepped clock by one frame's real time; does nothing to a running clock.
    static void Step(double seconds);
    /// Moves the clock by `seconds` in either mode; negative moves it back, as a player
    /// changing the date does.
    static void Advance(double seconds);
    /// Back to the machine's clock.
    static void Reset();

    static bool stepped();
};

} // namespace spanfall
