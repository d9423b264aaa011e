#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace spanfall {

/// The root of a widget tree. Its children are laid out on a portrait reference canvas of
/// 1080 x 1920 units that is scaled to the screen. EXPAND (the default) scales so that the
/// whole reference canvas fits the screen and the screen's longer side gets the spare
/// units, so a layout that holds on the reference holds on any window; MATCH scales by the
/// screen's width (matchWidthOrHeight 0), its height (1) or a blend of the two in between.
/// Canvases with a higher sortOrder draw over and take touches before lower ones. A canvas
/// lays out above the strip the UI reserves at the bottom of the screen (an advert's
/// banner) unless it `coversReservedStrip`.
class Canvas : public Component {
public:
    static constexpr float REFERENCE_WIDTH = 1080;
    static constexpr float REFERENCE_HEIGHT = 1920;

    enum class ScaleMode { EXPAND, MATCH };
    ScaleMode scaleMode = ScaleMode::EXPAND;
    float matchWidthOrHeight = 0;
    int sortOrder = 0;
    bool coversReservedStrip = false;

    /// Screen pixels per canvas unit for a screen (or the part of it laid out) of that size.
    float ScaleFactor(int screenWidth, int screenHeight) const;
    /// The canvas rectangle in canvas units for a screen of that size (origin at 0, 0).
    Rect CanvasRect(int screenWidth, int screenHeight) const;

    /// The part of the current screen this canvas lays out on, in pixels from the bottom left.
    Rect ScreenArea() const;
    /// Pixels per canvas unit on the current screen.
    float Scale() const;
    /// A screen point as units from the canvas's bottom left corner (the anchored position
    /// of a widget anchored there), and back.
    Vector2 ScreenToCanvasPoint(Vector2 pixels) const;
    Vector2 CanvasToScreenPoint(Vector2 units) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace spanfall
