#pragma once

namespace spanfall {

class SceneObject;

/// The content of the level selection panel: the paged view of sections with its previous
/// and next arrows, the section page recipe (title, ten build-level buttons, eight fall-stage
/// buttons, the lock with its video unlock), the section-unlocked popup, and the LevelsPanel
/// that runs them, prepared each time the panel is shown.
struct LevelsScreen {
    /// `panelView` is the level selection screen with its card (named after it + "Card").
    static void Build(SceneObject& panelView);
};

} // namespace spanfall
