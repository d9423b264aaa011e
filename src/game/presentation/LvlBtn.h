#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/presentation/LvlBtnState.h"

namespace spanfall {

/// One level button of the level selection: a build-mode level or a fall stage of its
/// section. Locked it does nothing; playable or completed it starts its level.
class LvlBtn : public Component {
public:
    /// 1-based number within its group: 1 to 10 for build levels, 1 to 8 for fall stages.
    int index = 1;
    /// The section's number, set each time the section's buttons are initialised.
    int tabIndex = 1;
    Handle<Button> button;
    Handle<Animator> _animator;
    Handle<SceneObject> lockObj, correctObj, playObj, lvlTxtObj;
    LvlBtnState currentState = LvlBtnState::LOCK;
    bool isMainBtn = true;

    /// The level (or fall stage) this button starts.
    int LevelNumber() const;

    void SetState(LvlBtnState state);
    /// Activates the button, popping it in when it is on screen.
    void Show();
    /// Hides it at once (popping it out first when on screen) and deactivates it.
    void Invisible();
    void Hide();
    void OnClick();
};

} // namespace spanfall
