#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

class Painter;
struct Rect;

/// A widget that draws something inside its RectTransform: an Image or a Text. Graphics
/// with raycastTarget set catch touches (they are what the UI hit test finds).
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void Awake() override;
    /// Draws into `pixels` with `tint` (colour tint and the subtree's alpha already
    /// combined) at `pixelsPerUnit` screen pixels per canvas unit.
    virtual void Paint(Painter& painter, const Rect& pixels, Color tint, float pixelsPerUnit) = 0;

protected:
    static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
};

} // namespace spanfall
