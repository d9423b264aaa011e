/*
 * Forwards an animator's events to a callback for as long as the owning component lives.
 */
#include "game/presentation/AnimatorEvents.h"

#include "engine/platform/Log.h"

namespace spanfall {

void ListenToAnimator(Component& owner, const std::string& who,
                      std::function<void(const AnimationEvent&)> onEvent) {
    Animator* animator = owner.GetComponent<Animator>();
    if (!animator) {
        Log::Error(who + ": no animator on " + owner.gameObject().name);
        return;
    }
    // The listener is not removed with the owner; the handle makes it do nothing from then on.
    Handle<Component> alive(&owner);
    animator->onEvent.AddListener([alive, onEvent = std::move(onEvent)](const AnimationEvent& e) {
        if (alive)
            onEvent(e);
    });
}

} // namespace spanfall
