/*
 * Subscribes on waking to the animator beside it and turns three exactly matched event names into
 * vibrations.
 */
#include "game/presentation/AnimVibration.h"

#include "game/core/A.h"
#include "game/presentation/AnimatorEvents.h"

namespace spanfall {

void AnimVibration::Awake() {
    // The captured `this` is used only while the component lives, because ListenToAnimator checks
    // its owner before each call.
    ListenToAnimator(*this, "AnimVibration", [this](const AnimationEvent& e) {
        if (e.name == "VibrateLight")
            VibrateLight();
        else if (e.name == "VibrateMedium")
            VibrateMedium();
        else if (e.name == "VibrateHeavy")
            VibrateHeavy();
    });
}

void AnimVibration::VibrateLight() {
    A::Vibrate(A::Vib::Light);
}
void AnimVibration::VibrateMedium() {
    A::Vibrate(A::Vib::Medium);
}
void AnimVibration::VibrateHeavy() {
    A::Vibrate(A::Vib::Heavy);
}

} // namespace spanfall
