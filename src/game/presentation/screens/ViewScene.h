#pragma once

#include <vector>

namespace spanfall {

class SceneObject;
class ViewControl;

/// Builds every screen of the game on its canvases and wires them into a new ViewControl,
/// beside the undo history, the shared colours and the ads facade. Every screen starts
/// hidden but the main menu. `playFollowers` are objects on other canvases that belong to
/// the build-mode play screen (the budget bar): they are shown exactly while it is.
/// `mainCamera` is the game camera's object, switched off while the shop is open.
struct ViewScene {
    /// Screens, overlays, the shop over everything, and the coin counter.
    static constexpr int SCREENS_SORT = 5;
    static constexpr int SHOP_SORT = 30;
    static constexpr int HUD_SORT = 31;

    static ViewControl& Build(SceneObject* mainCamera, const std::vector<SceneObject*>& playFollowers);
};

} // namespace spanfall
