#pragma once

#include "engine/math/Vector.h"

namespace spanfall {

/// A widget that follows a dragging finger (the scroll views). Deltas and velocities are in
/// canvas units of the widget; once a drag begins, the press that started it no longer
/// clicks.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag() = 0;
    virtual void OnDrag(Vector2 deltaUnits) = 0;
    /// The finger left with `velocityUnitsPerSecond`.
    virtual void OnEndDrag(Vector2 velocityUnitsPerSecond) = 0;
};

} // namespace spanfall
