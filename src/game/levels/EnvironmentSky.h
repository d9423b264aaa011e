#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

/// Gives the main camera the environment's sky colour while the environment is on.
class EnvironmentSky : public Component {
public:
    Color sky{0.55f, 0.75f, 0.95f, 1};

    void OnEnable() override;
};

} // namespace spanfall
