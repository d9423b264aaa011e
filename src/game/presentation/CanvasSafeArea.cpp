#include "game/presentation/CanvasSafeArea.h"

#include "engine/render/Screen.h"

namespace spanfall {

void CanvasSafeArea::ApplySafeArea() {
    RectTransform* rect = SafeAreaRect.Get();
    if (!rect)
        return;
    // The canvas covers the whole screen, so its pixel rectangle is the screen's.
    PixelRect area = Screen::safeArea();
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    rect->anchorMin = {static_cast<float>(area.x) / w, static_cast<float>(area.y) / h};
    rect->anchorMax = {static_cast<float>(area.x + area.width) / w,
                       static_cast<float>(area.y + area.height) / h};
}

} // namespace spanfall
