/*
 * Calls RectTransform::Of on the widget's object at Awake, ignoring the result.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace spanfall {

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

} // namespace spanfall
