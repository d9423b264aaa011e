/*
 * Works out whether a widget takes presses from its own state and the CanvasGroups around it, and
 * picks its tint from that, so a disabled widget shows disabledColor even while pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace spanfall {

void Selectable::Awake() {
    RectTransform::Of(gameObject());
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled())
        return false;
    // The walk starts at this object, so its own CanvasGroups count too, and a single one that
    // refuses is enough.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
            if (group->IsAlive() && group->enabled() && !group->interactable)
                return false;
    return true;
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable())
        return disabledColor;
    return pressed ? pressedColor : normalColor;
}

} // namespace spanfall
