#pragma once

namespace spanfall {

class SceneObject;
class ViewControl;

/// The main menu: the title, the big start button, the way to the level selection, the
/// famous buildings, fall mode and the shop.
struct MainScreen {
    static SceneObject* Build(SceneObject& canvas, ViewControl& view);
};

} // namespace spanfall
