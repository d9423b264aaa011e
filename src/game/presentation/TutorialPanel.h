#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

#include <vector>

namespace spanfall {

/// The explanation pages shown before the very first level. While they are up the status
/// is TUTORIAL, so no stroke can start; the last page or the skip button ends the first
/// tutorial for good ("教程" = 1) and hands the level to the player.
class TutorialPanel : public Component {
public:
    std::vector<Handle<SceneObject>> tutorials;
    int current = 0;
    /// Runs once the pages are closed and the level is the player's.
    UIEvent<> onClosed;

    /// Shows the page `current` and only it.
    void OnEnable() override;
    void Next();
    void Skip();
};

} // namespace spanfall
