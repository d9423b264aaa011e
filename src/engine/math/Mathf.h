/*
 * Scalar helpers for clamping, blending and stepping values, with angles in degrees.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace spanfall::Mathf {

inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target prevents overshooting and then swinging around it.
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
/// The signed shortest difference from `current` to `target` in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    // fmod leaves d within (-360, 360), so one turn either way is enough: 350 to 10 gives -340,
    // then 20.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// Equal ends would divide by zero, so they read 0.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

} // namespace spanfall::Mathf
