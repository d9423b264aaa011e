#pragma once

namespace spanfall {

struct Rect;

/// A widget that places its children itself (the scroll views move their content). The
/// layout pass calls it with its own rectangle, before laying out its children.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void OnLayout(const Rect& ownRect) = 0;
    /// Whether the children are clipped to this widget's rectangle.
    virtual bool ClipsChildren() const { return true; }
};

} // namespace spanfall
