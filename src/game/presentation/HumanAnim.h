#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Animator.h"

#include <random>

namespace spanfall {

/// Keeps an idle figure alive: plays one of its three idle clips ("anim0" to "anim2") at
/// random, never the same twice in a row; each clip's closing event "OneAnimDone" picks the
/// next.
class HumanAnim : public Component {
public:
    static constexpr int CLIPS = 3;

    Handle<Animator> _animator;
    int last = -1;

    void Start() override;
    void PlayRandomAnim();
    void OneAnimDone() { PlayRandomAnim(); }

private:
    // A look only: its own draws, so that idling never shifts the game's random sequence.
    std::minstd_rand draws{7};
};

} // namespace spanfall
