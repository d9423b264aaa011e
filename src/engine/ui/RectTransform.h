#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace spanfall {

/// Where a widget sits inside its parent widget, in reference-canvas units (y up):
/// anchorMin / anchorMax pick a region of the parent's rectangle (as fractions), sizeDelta
/// adds to that region's size, pivot is the widget's own reference point (as a fraction of
/// its size) and anchoredPosition moves the pivot away from the anchors' matching point.
/// The transform's local scale scales the widget and its children about the pivot.
/// The layout pass of the UI fills in the computed rectangles each time it runs.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    /// The object's RectTransform, added if it has none.
    static RectTransform& Of(SceneObject& object);

    /// Fills the parent (anchors at the corners, no size delta).
    void Stretch();
    /// Anchors and pivot at one point of the parent, with a fixed size.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);

    /// The rectangle in the parent's unscaled canvas space, from the last layout pass.
    const Rect& rect() const { return localRect; }
    /// The rectangle on screen in pixels from the bottom left, after every scale on the way.
    const Rect& screenRect() const { return onScreen; }

    /// Lays this widget out inside `parentRect` (the layout pass calls it).
    void Compute(const Rect& parentRect);
    /// Set by the layout pass once the parent's mapping to pixels is known.
    void SetScreenRect(const Rect& pixels) { onScreen = pixels; }

private:
    Rect localRect{};
    Rect onScreen{};
};

} // namespace spanfall
