/*
 * Runs onClick only while the button is interactable, whether the click comes from a script or
 * from a finger.
 */
#include "engine/ui/Button.h"

#include "engine/platform/Log.h"

namespace spanfall {

bool Button::Click() {
    if (!IsInteractable()) {
        Log::Info("button " + name() + " is not interactable; the click is ignored");
        return false;
    }
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick() {
    if (IsInteractable())
        onClick.Invoke();
}

} // namespace spanfall
