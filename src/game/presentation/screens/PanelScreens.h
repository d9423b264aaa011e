#pragma once

namespace spanfall {

class SceneObject;
class ViewControl;

/// The panels opened from the menu or over a level: the shop, the level selection, the
/// famous-building list, the fall-mode stage selection, the bonus-level offer and the offer
/// to unlock fall mode with a video. Each has its title and its close or back control; the
/// content arrives with the features behind them.
struct PanelScreens {
    static void Build(SceneObject& canvas, SceneObject& shopCanvas, ViewControl& view);
};

} // namespace spanfall
