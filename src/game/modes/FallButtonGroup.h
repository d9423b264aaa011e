#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace spanfall {

class FallModeButton;

/// Four stages of the stage selection, opened together by one rewarded video. Built from
/// the group template: its stage buttons are the FallModeButtons among its children, in
/// order; "rvBg" is the shade over a group that a video opens and "unlockBtn" its button.
class FallButtonGroup : public Component {
public:
    int index = 0;
    std::vector<Handle<FallModeButton>> fallModeButtons;
    Handle<SceneObject> rvBg;
    Handle<SceneObject> unlockBtn;
    bool isUnlocked = false;

    /// Finds its stage buttons and video button in a fresh copy of the template and listens
    /// to them; called once by the panel that copied it.
    void FindParts();
    /// Offers the video: the stages cannot be pressed until it is watched.
    void ShowRVbtn();
    /// No video button; the stages can be pressed exactly when `isUnlocked`.
    void HideRVbtn(bool isUnlocked);
    /// The video button: a rewarded video opens the group.
    void UnlockGroup();
    /// The video was watched to the end.
    void RVComplete();

private:
    void SetButtons(bool isUnlocked);
};

} // namespace spanfall
