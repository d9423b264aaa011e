#pragma once

namespace spanfall {

class SceneObject;
class ViewControl;

/// The two play screens: build mode (beam kinds, undo with its count, Go, hint, shop,
/// the bonus-level cancel button, the super-beam counter) and fall mode. Both have home
/// and retry buttons at the top.
struct PlayScreens {
    static SceneObject* BuildGameplay(SceneObject& canvas, ViewControl& view);
    static SceneObject* BuildFallMode(SceneObject& canvas, ViewControl& view);
};

} // namespace spanfall
