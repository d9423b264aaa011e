/*
 * Chains idle clips through the animator's events: each closing event leads back to
 * PlayRandomAnim.
 */
#include "game/presentation/HumanAnim.h"

namespace spanfall {

void HumanAnim::Start() {
    if (!_animator)
        _animator = GetComponent<Animator>();
    if (_animator) {
        // The listener checks a handle because the animator may outlive this component.
        Handle<HumanAnim> self(this);
        _animator->onEvent.AddListener([self](const AnimationEvent& e) {
            if (self && e.name == "OneAnimDone")
                self->OneAnimDone();
        });
    }
    PlayRandomAnim();
}

void HumanAnim::PlayRandomAnim() {
    std::uniform_int_distribution<int> pick(0, CLIPS - 1);
    int next = pick(draws);
    // Redraws until the clip differs, which needs at least two clips; the initial -1 accepts any
    // first pick.
    while (next == last)
        next = pick(draws);
    last = next;
    if (_animator)
        _animator->Play("anim" + std::to_string(next));
}

} // namespace spanfall
