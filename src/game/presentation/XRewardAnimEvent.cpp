/*
 * Filters the animator's events by name and hands the number of each matching one to the listeners
 * of changedEvent.
 */
#include "game/presentation/XRewardAnimEvent.h"

#include "game/presentation/AnimatorEvents.h"

namespace spanfall {

void XRewardAnimEvent::Awake() {
    ListenToAnimator(*this, "XRewardAnimEvent", [this](const AnimationEvent& e) {
        if (e.name == EVENT_NAME)
            XValueChanged(e.intValue);
    });
}

void XRewardAnimEvent::XValueChanged(int value) {
    changedEvent.Invoke(value);
}

} // namespace spanfall
