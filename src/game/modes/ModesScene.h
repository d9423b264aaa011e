#pragma once

namespace spanfall {

class FallModeUnlockPanel;
class ViewControl;

/// Builds the game modes' part of the main scene into the screens made by ViewScene.
struct ModesScene {
    /// The fall-mode controller with its removal counter on the fall-mode play screen, the
    /// stage selection in `view.fallModeStageSelectionView`, the bonus-level offer's card with
    /// its BonusLevelUnlock in `view.bonusLvlUnlock`, and the fall-mode unlock offer in
    /// `view.fallUnlockRVView`, which is returned for the game controller (null without it).
    static FallModeUnlockPanel* Build(ViewControl& view);
};

} // namespace spanfall
