#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

/// Turns the events "VibrateLight", "VibrateMedium" and "VibrateHeavy" of the animator on
/// its object into haptics of that strength.
class AnimVibration : public Component {
public:
    /// Listens to the animator on the same object (logged when there is none).
    void Awake() override;
    void VibrateLight();
    void VibrateMedium();
    void VibrateHeavy();
};

} // namespace spanfall
