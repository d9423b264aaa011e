#pragma once

namespace spanfall {

class ViewControl;

/// Builds the game modes' part of the main scene into the screens made by ViewScene.
struct ModesScene {
    /// The fall-mode controller with its removal counter on the fall-mode play screen, and
    /// the bonus-level offer's card with its BonusLevelUnlock in `view.bonusLvlUnlock`.
    static void Build(ViewControl& view);
};

} // namespace spanfall
