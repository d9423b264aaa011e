#pragma once

namespace spanfall {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

/// Maps linear progress t in [0, 1] to eased progress (OutBack overshoots a little).
float Evaluate(Ease ease, float t);

} // namespace spanfall
