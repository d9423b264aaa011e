#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

/// Deactivates its own object `disableTime` seconds after each activation: an effect or a
/// notice that clears itself.
class Disabler : public Component {
public:
    float disableTime = 1;

    void OnEnable() override;
    void Disable();
};

} // namespace spanfall
