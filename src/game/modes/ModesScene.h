#pragma once

namespace spanfall {

class ViewControl;

/// Builds the game modes' part of the main scene into the screens made by ViewScene.
struct ModesScene {
    /// The bonus-level offer's card and its BonusLevelUnlock, in `view.bonusLvlUnlock`.
    static void Build(ViewControl& view);
};

} // namespace spanfall
