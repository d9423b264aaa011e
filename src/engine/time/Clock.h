#pragma once

#include <cstdint>

namespace spanfall {

/// The game clock. Scaled time stops while the time scale is 0; real time since start-up
/// always runs. In headless runs real time advances by the fixed frame time too, so a run
/// is the same however fast the CPU is.
class Clock {
public:
    static constexpr double FIXED_DELTA_TIME = 0.02;

    /// Starts a frame that lasted `realDeltaSeconds`.
    void BeginFrame(double realDeltaSeconds);

    double time = 0;             ///< scaled seconds since start-up
    double unscaledTime = 0;     ///< real seconds since start-up
    double deltaTime = 0;        ///< scaled length of this frame
    double unscaledDeltaTime = 0;
    double fixedTime = 0;        ///< scaled time of the last fixed step
    double fixedAccumulator = 0; ///< scaled time not yet stepped
    uint64_t frameCount = 0;
    float timeScale = 1;
    int targetFrameRate = 60;
};

/// Read access to the running engine's clock, for game code.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    /// Real time since start-up; the same as unscaledTime.
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float fixedDeltaTime() { return static_cast<float>(Clock::FIXED_DELTA_TIME); }
    static float timeScale();
    /// A negative or non-finite scale is refused with a log line.
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

} // namespace spanfall
