#pragma once

#include <functional>
#include <string>
#include <vector>

namespace spanfall {

/// One haptic request as the device received it.
struct HapticEvent {
    enum class Kind { DURATION, PATTERN, STANDARD };
    Kind kind = Kind::DURATION;
    int milliseconds = 0;     ///< for DURATION
    std::vector<int> pattern; ///< for PATTERN: alternating pause / vibrate lengths, starting with a pause
};

/// The device's haptics. Desktops have no vibration motor, so the default device only
/// records what was asked (the log of requests is what tests and reports read).
class Haptics {
public:
    using Device = std::function<void(const HapticEvent&)>;

    static void Vibrate(int milliseconds);
    /// Plays the pattern once (no repeat).
    static void VibratePattern(std::vector<int> pattern);
    static void VibrateStandard();

    /// Replaces the device (a real one, or a test's recorder); an empty one restores the default.
    static void SetDevice(Device device);
    /// What was played since start-up or the last Clear: the most recent RECENT_HISTORY_MAX
    /// at most, so that a long session's memory stays flat.
    static const std::vector<HapticEvent>& Played();
    static void ClearPlayed();
};

} // namespace spanfall
