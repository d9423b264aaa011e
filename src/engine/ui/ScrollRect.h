#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace spanfall {

/// A vertical scroll view: its own rectangle is the viewport (children are clipped to it),
/// `content` is a child anchored to the viewport's top whose height may exceed it. The
/// content position is how far the content is scrolled down, in canvas units, kept within
/// [0, maxScroll]; a finger drags it and, let go, it glides to a stop.
class ScrollRect : public Component, public DragHandler, public LayoutController {
public:
    /// The scrolled child; its first child with a RectTransform when not set.
    Handle<RectTransform> content;
    bool inertia = true;
    /// A finger moves the content only while true; code still may (an animation that
    /// scrolls the list itself turns the finger off, not the whole view).
    bool draggable = true;
    /// Fraction of the glide speed kept after one second.
    float decelerationRate = 0.135f;
    /// How far a finger may pull the content down past its top, in canvas units; let go,
    /// it goes back to the top. The normalized position then reads above 1.
    float pullPastTop = 0;
    UIEvent<float> onValueChanged;

    float contentPosition() const { return position; }
    /// Clamped to [0, maxScroll] (from -pullPastTop while a finger drags); fires onValueChanged when the
    /// position moves.
    void SetContentPosition(float units);
    float maxScroll() const;
    /// 1 at the top, 0 at the bottom (1 when nothing scrolls); above 1 while pulled past the top.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    void Update() override;
    void OnLayout(const Rect& ownRect) override;
    void OnBeginDrag() override;
    void OnDrag(Vector2 deltaUnits) override;
    void OnEndDrag(Vector2 velocityUnitsPerSecond) override;

private:
    RectTransform* Content();
    float ContentHeight() const;

    float position = 0;
    float viewportHeight = 0;
    float velocity = 0;
    bool dragging = false;
};

} // namespace spanfall
