#pragma once

#include "engine/ui/Animator.h"

#include <functional>
#include <string>

namespace spanfall {

/// Calls `onEvent` with each event of the animator on `owner`'s object while `owner` lives;
/// logs (naming `who`) when the object has no animator.
void ListenToAnimator(Component& owner, const std::string& who,
                      std::function<void(const AnimationEvent&)> onEvent);

} // namespace spanfall
