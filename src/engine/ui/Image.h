#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace spanfall {

enum class FillMethod { None, Horizontal };
enum class FillOrigin { Left, Right };

/// A coloured rectangle, icon or texture; with FillMethod::Horizontal only `fillAmount`
/// of its width shows (a progress bar), measured from `fillOrigin`.
class Image : public Graphic {
public:
    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;
    /// Rounded corners of a plain rectangle, in canvas units.
    float cornerRadius = 0;

    void Paint(Painter& painter, const Rect& pixels, Color tint, float pixelsPerUnit) override;

private:
    bool warnedUnknownIcon = false;
};

} // namespace spanfall
