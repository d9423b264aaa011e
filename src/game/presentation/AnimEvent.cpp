/*
 * Routes two named animation events from the object's animator to their handlers; other event
 * names are ignored.
 */
#include "game/presentation/AnimEvent.h"

#include "game/presentation/AnimatorEvents.h"

namespace spanfall {

void AnimEvent::Awake() {
    ListenToAnimator(*this, "AnimEvent", [this](const AnimationEvent& e) {
        if (e.name == "DoEvent")
            DoEvent();
        else if (e.name == "DoEvent2")
            DoEvent2();
    });
}

} // namespace spanfall
