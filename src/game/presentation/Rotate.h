#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

/// Spins its object about its own axes: `eulerAngles` × `speed` degrees per second.
class Rotate : public Component {
public:
    float speed = 1;
    Vector3 eulerAngles{0, 30, 0};

    void Update() override;
};

} // namespace spanfall
