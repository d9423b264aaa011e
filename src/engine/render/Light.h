#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace spanfall {

/// A directional light shining along its transform's forward. The renderer uses the first
/// enabled one (or a default sun from above and behind the camera when there is none).
class Light : public Component {
public:
    Light();
    ~Light() override;

    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1;
    bool shadows = true;
    /// How dark the shadow is, 0 (none) to 1 (no direct light at all).
    float shadowStrength = 0.8f;

    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace spanfall
