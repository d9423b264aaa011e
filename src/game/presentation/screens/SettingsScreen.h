#pragma once

#include <string>

namespace spanfall {

class SceneObject;

/// The settings panel (three switches, the privacy-consent entry, the version label), the
/// gear on the main menu that opens it, and the SettingsMenuControl that runs them.
struct SettingsScreen {
    static void Build(SceneObject& canvas, SceneObject& mainView, const std::string& version);
};

} // namespace spanfall
