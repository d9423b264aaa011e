#pragma once

namespace spanfall {

class SceneObject;
class ViewControl;

/// What follows a run: the level complete screen, the fail screen, the two skip offers
/// (build mode and fall mode) and the rating screen.
struct ResultScreens {
    static void Build(SceneObject& canvas, ViewControl& view);
};

} // namespace spanfall
