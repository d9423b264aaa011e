#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace spanfall {

/// A world position and rotation.
struct Pose {
    Vector3 position;
    Quaternion rotation;
};

} // namespace spanfall
