#pragma once

#include "engine/math/Vector.h"
#include "engine/platform/Random.h"

namespace spanfall {

/// A point drawn evenly from inside the unit sphere (rejection from the enclosing cube),
/// from the game's one seeded generator.
inline Vector3 InsideUnitSphere() {
    for (;;) {
        Vector3 v{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f)
            return v;
    }
}

} // namespace spanfall
