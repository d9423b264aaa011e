#include "engine/ui/Canvas.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace spanfall {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    // Blended in log space, so that a screen twice as wide and half as tall stays at 1.
    float w = std::log2(std::max(1, screenWidth) / REFERENCE_WIDTH);
    float h = std::log2(std::max(1, screenHeight) / REFERENCE_HEIGHT);
    return std::exp2(Mathf::LerpUnclamped(w, h, Mathf::Clamp01(matchWidthOrHeight)));
}

Rect Canvas::CanvasRect(int screenWidth, int screenHeight) const {
    float scale = ScaleFactor(screenWidth, screenHeight);
    return {0, 0, std::max(1, screenWidth) / scale, std::max(1, screenHeight) / scale};
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}
void Canvas::OnEnable() {
    UISystem::Current().Register(*this);
}
void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Find())
        ui->Unregister(*this);
}

} // namespace spanfall
