/*
 * Converts between screen pixels and canvas units, and keeps the canvas registered with the UI
 * system while it is enabled. ScreenArea takes off the reserved strip first, Scale is computed
 * from what remains, and the two point conversions apply both, which keeps them inverse to each
 * other.
 */
#include "engine/ui/Canvas.h"

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    // The smaller ratio wins: 1080 x 2400 pixels give min(1, 1.25) = 1, so the spare height
    // becomes extra units. Raising sizes to at least 1 keeps the scale above zero.
    if (scaleMode == ScaleMode::EXPAND)
        return std::min(std::max(1, screenWidth) / REFERENCE_WIDTH,
                        std::max(1, screenHeight) / REFERENCE_HEIGHT);
    // Blended in log space, so that a screen twice as wide and half as tall stays at 1.
    float w = std::log2(std::max(1, screenWidth) / REFERENCE_WIDTH);
    float h = std::log2(std::max(1, screenHeight) / REFERENCE_HEIGHT);
    return std::exp2(Mathf::LerpUnclamped(w, h, Mathf::Clamp01(matchWidthOrHeight)));
}

Rect Canvas::CanvasRect(int screenWidth, int screenHeight) const {
    float scale = ScaleFactor(screenWidth, screenHeight);
    return {0, 0, std::max(1, screenWidth) / scale, std::max(1, screenHeight) / scale};
}

Rect Canvas::ScreenArea() const {
    int width = Screen::width(), height = Screen::height();
    float strip = 0;
    // The strip is rounded to whole pixels and capped at half the height, so the canvas keeps at
    // least half the screen.
    if (UISystem* ui = UISystem::Find(); ui && !coversReservedStrip)
        strip = std::min(std::round(ui->ReservedBottom()), std::floor(height / 2.0f));
    return {0, strip, static_cast<float>(width), height - strip};
}

float Canvas::Scale() const {
    Rect area = ScreenArea();
    return ScaleFactor(static_cast<int>(area.width), static_cast<int>(area.height));
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 pixels) const {
    Rect area = ScreenArea();
    return Vector2{pixels.x - area.x, pixels.y - area.y} / Scale();
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 units) const {
    Rect area = ScreenArea();
    Vector2 p = units * Scale();
    return {p.x + area.x, p.y + area.y};
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}
void Canvas::OnEnable() {
    UISystem::Current().Register(*this);
}
void Canvas::OnDisable() {
    // Find may return null, in which case there is nothing to unregister from.
    if (UISystem* ui = UISystem::Find())
        ui->Unregister(*this);
}

} // namespace spanfall
