#pragma once

#include "engine/math/Vector.h"

namespace spanfall {

/// A half-line from `origin` along `direction` (unit length when made by the engine).
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    constexpr Ray() = default;
    Ray(Vector3 inOrigin, Vector3 inDirection) : origin(inOrigin), direction(inDirection.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace spanfall
