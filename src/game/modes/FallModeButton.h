#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

class Button;
class FallButtonGroup;
class Image;
class Text;

/// One stage of the stage selection. Built from the group template: its own Button and
/// Image, a child "lvlTxt" with the stage number and a child "doneObj", the completed mark.
class FallModeButton : public Component {
public:
    static constexpr Color UNLOCKED{1, 0.6f, 0.16f, 1};
    static constexpr Color LOCKED{0.36f, 0.39f, 0.46f, 1};

    Handle<FallButtonGroup> fallButtonGroup;
    Handle<Text> lvlTxt;
    Handle<SceneObject> doneObj;
    Handle<Button> button;
    int lvlIndex = 0;
    bool isRV = false;

    /// Finds its widgets in a fresh copy of the template and listens to its button.
    void FindParts();
    /// Becomes stage `lvl`: shows the number and keeps it.
    void Init(int lvl);
    /// Only an unlocked stage can be pressed; a locked one is drawn grey.
    void SetUnlocked(bool isUnlock);
    void SetDone(bool isDone);
    /// Starts the stage.
    void OnClick();
};

} // namespace spanfall
