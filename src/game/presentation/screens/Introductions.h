#pragma once

namespace spanfall {

class SceneObject;
class ViewControl;

/// The one-time overlays: the first tutorial's pages, the iron-beam, super-beam and
/// free-drawing introductions (a tap anywhere closes them), and the win confetti.
struct Introductions {
    static void Build(SceneObject& canvas, ViewControl& view);
};

} // namespace spanfall
