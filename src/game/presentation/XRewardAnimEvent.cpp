#include "game/presentation/XRewardAnimEvent.h"

#include "engine/platform/Log.h"
#include "engine/ui/Animator.h"

namespace spanfall {

void XRewardAnimEvent::Awake() {
    Animator* animator = GetComponent<Animator>();
    if (!animator) {
        Log::Error("XRewardAnimEvent: no animator on " + gameObject().name);
        return;
    }
    Handle<XRewardAnimEvent> self(this);
    animator->onEvent.AddListener([self](const AnimationEvent& e) {
        if (XRewardAnimEvent* listener = self.Get(); listener && e.name == EVENT_NAME)
            listener->XValueChanged(e.intValue);
    });
}

void XRewardAnimEvent::XValueChanged(int value) {
    changedEvent.Invoke(value);
}

} // namespace spanfall
