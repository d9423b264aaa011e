#pragma once

namespace spanfall {

class SceneObject;

/// The small behaviours of the screens: the frame-rate readout on the HUD (F3 shows it),
/// the safe-area fit of the screens with controls at their edges, and the title's idling.
struct SmallBehaviours {
    static void Build(SceneObject& hudCanvas, SceneObject& screensCanvas, SceneObject& mainView,
                      SceneObject& gamePlayView);
};

} // namespace spanfall
