#pragma once

namespace spanfall {

class ViewControl;

/// Builds the profile: ProfileControl, its panel (name input with a character count, one
/// ColorBtn per palette colour, save) on a canvas of its own below the toasts, and the main
/// screen's avatar button that opens it. Call after the screens are built.
struct ProfileScene {
    /// Over the screens, under the toasts, so a refused name's toast reads over the panel.
    static constexpr int PROFILE_SORT = 9;
    static void Build(ViewControl& view);
};

} // namespace spanfall
