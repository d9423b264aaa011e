#pragma once

namespace spanfall {

class LevelCompletePanel;
class ViewControl;

/// Builds the famous-building list into `view.famousLevelsPanel`, its invitation popup and
/// its FamousControl, and hands the screens and the complete panel their calls into it.
struct FamousScene {
    /// Call once the complete panel exists (`completePanel` may be null: no completions).
    static void Build(ViewControl& view, LevelCompletePanel* completePanel);
};

} // namespace spanfall
