#pragma once

#include <chrono>

namespace spanfall {

/// The parts of a span of time as the game's rules count them: each truncated towards zero,
/// so a span in the past gives parts of zero or below.
struct TimeSpan {
    using Duration = std::chrono::system_clock::duration;

    static long WholeDays(Duration span) {
        return std::chrono::duration_cast<std::chrono::hours>(span).count() / 24;
    }
    /// All of the span's whole hours (days included).
    static long WholeHours(Duration span) {
        return std::chrono::duration_cast<std::chrono::hours>(span).count();
    }
    /// The minutes beside the whole hours (-59..59).
    static long MinutesPart(Duration span) {
        return std::chrono::duration_cast<std::chrono::minutes>(span).count() % 60;
    }
    static long WholeSeconds(Duration span) {
        return std::chrono::duration_cast<std::chrono::seconds>(span).count();
    }
};

} // namespace spanfall
