#pragma once

namespace spanfall {

class ViewControl;

/// Builds the boosters into the play screen that `view` holds: the hint button in its hint
/// group, the super beam counter with its refill offer, the extra-budget button, and wires
/// them to the level set-up, the coin balance, the beam-kind buttons and the drawing.
/// Call after the screens and the economy are built.
struct BoosterScene {
    static void Build(ViewControl& view);
};

} // namespace spanfall
