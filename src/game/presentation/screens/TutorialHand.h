#pragma once

namespace spanfall {

class SceneObject;
class ViewControl;

/// The tutorial hand on its own canvas over the screens, with its skip button and the
/// fall-mode explanation, and the Tutorial that moves it; the first level's hand starts when
/// the tutorial pages close, showing that level's hint beams one stroke at a time.
struct TutorialHand {
    static constexpr int SORT = 12;

    static void Build(ViewControl& view);
};

} // namespace spanfall
