/*
 * Keeps one process-wide time in file-level variables: Now adds an offset to the system clock, or
 * returns a stored instant while the clock is stepped. Each start call picks the mode and sets the
 * variable that mode reads.
 */
#include "engine/platform/WallClock.h"

namespace spanfall {

namespace {
using Duration = WallClock::TimePoint::duration;

bool isStepped = false;
Duration offset{};             // a running clock: the machine's time plus this
WallClock::TimePoint frozen{}; // a stepped clock: this

Duration FromSeconds(double seconds) {
    // Rounds to the nearest tick instead of cutting off the fraction, so summed frame times do not
    // drift steadily short.
    return std::chrono::round<Duration>(std::chrono::duration<double>(seconds));
}
} // namespace

WallClock::TimePoint WallClock::Now() {
    return isStepped ? frozen : std::chrono::system_clock::now() + offset;
}

void WallClock::StartAt(TimePoint start) {
    isStepped = false;
    offset = start - std::chrono::system_clock::now();
}

void WallClock::StartSteppedAt(TimePoint start) {
    isStepped = true;
    frozen = start;
}

void WallClock::Step(double seconds) {
    if (isStepped)
        frozen += FromSeconds(seconds);
}

void WallClock::Advance(double seconds) {
    if (isStepped)
        frozen += FromSeconds(seconds);
    else
        offset += FromSeconds(seconds);
}

void WallClock::Reset() {
    isStepped = false;
    offset = {};
}

bool WallClock::stepped() {
    return isStepped;
}

} // namespace spanfall
