/*
 * Advances the game clock once per frame and gives game code float copies of the current engine's
 * values, which are summed as doubles.
 */
#include "engine/time/Clock.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

#include <cmath>

namespace spanfall {

void Clock::BeginFrame(double realDeltaSeconds) {
    ++frameCount;
    unscaledDeltaTime = realDeltaSeconds;
    unscaledTime += realDeltaSeconds;
    // Only the scaled values follow the time scale: a 0.02 s frame at scale 0.5 adds 0.02 to
    // unscaledTime but 0.01 to time and to the fixed-step accumulator.
    deltaTime = realDeltaSeconds * timeScale;
    time += deltaTime;
    fixedAccumulator += deltaTime;
}

namespace {
Clock& C() { return Runtime::Current().clock; }
} // namespace

float Time::deltaTime() { return static_cast<float>(C().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::timeScale() { return C().timeScale; }
uint64_t Time::frameCount() { return C().frameCount; }
int Time::targetFrameRate() { return C().targetFrameRate; }

void Time::SetTimeScale(float scale) {
    // NaN compares false with 0, so the finite check is what catches it.
    if (!std::isfinite(scale) || scale < 0) {
        Log::Error("time scale " + std::to_string(scale) + " refused; it stays " + std::to_string(C().timeScale));
        return;
    }
    C().timeScale = scale;
}

void Time::SetTargetFrameRate(int fps) {
    // Besides positive rates only -1 is accepted; 0 is refused.
    if (fps <= 0 && fps != -1) {
        Log::Error("target frame rate " + std::to_string(fps) + " refused");
        return;
    }
    C().targetFrameRate = fps;
}

} // namespace spanfall
