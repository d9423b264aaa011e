#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace spanfall {

/// Fits a user-interface rectangle into the device's safe area, once, when it first runs.
class CanvasSafeArea : public Component {
public:
    Handle<RectTransform> SafeAreaRect;
    Handle<Canvas> canvas;

    void Start() override { ApplySafeArea(); }
    /// Anchors the rectangle to the safe area as fractions of the screen; later changes of
    /// the screen are not followed.
    void ApplySafeArea();
};

} // namespace spanfall
