#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace spanfall {

/// The root of a widget tree. Its children are laid out on a portrait reference canvas of
/// 1080 x 1920 units that is scaled to the screen: the scale follows the screen's width
/// (matchWidthOrHeight 0), its height (1) or a blend of the two in between. Canvases with
/// a higher sortOrder draw over and take touches before lower ones.
class Canvas : public Component {
public:
    static constexpr float REFERENCE_WIDTH = 1080;
    static constexpr float REFERENCE_HEIGHT = 1920;

    float matchWidthOrHeight = 0;
    int sortOrder = 0;

    /// Screen pixels per canvas unit for a screen of that size.
    float ScaleFactor(int screenWidth, int screenHeight) const;
    /// The canvas rectangle in canvas units for a screen of that size (origin at 0, 0).
    Rect CanvasRect(int screenWidth, int screenHeight) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace spanfall
