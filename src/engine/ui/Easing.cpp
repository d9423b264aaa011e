/*
 * Clamps progress to the range 0 to 1 and bends it along the chosen curve, which starts at 0 and
 * ends at 1.
 */
#include "engine/ui/Easing.h"

#include "engine/math/Mathf.h"

namespace spanfall {

float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // Both halves meet at t = 0.5 with the value 0.5.
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f, c3 = c1 + 1;
        float u = t - 1;
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    }
    return t;
}

} // namespace spanfall
