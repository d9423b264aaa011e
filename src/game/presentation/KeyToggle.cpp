/*
 * Flips the target's active state on the frame the key goes down.
 */
#include "game/presentation/KeyToggle.h"

#include "engine/input/Input.h"

namespace spanfall {

void KeyToggle::Update() {
    if (target && Input::GetKeyDown(key))
        target->SetActive(!target->activeSelf());
}

} // namespace spanfall
