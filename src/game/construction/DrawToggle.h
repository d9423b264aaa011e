#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

/// The free-drawing mode button. It starts locked behind a rewarded video; the first
/// watched video unlocks it and switches the mode on, and from then on (until the
/// application restarts) each press switches the mode.
class DrawToggle : public Component {
public:
    Handle<SceneObject> drawToggleOff, drawToggleOn;
    /// The badge that marks the button as locked behind a video.
    Handle<SceneObject> rvBg;
    bool isRv = true;

    void Start() override;
    void OnClickBtn();
    /// The video's reward: switches the mode, then unlocks the button.
    void Unlock();
    void SetLock(bool value);
    void UpdateToggle();
};

} // namespace spanfall
