#pragma once

#include "engine/scene/Singleton.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

namespace spanfall {

/// Short messages over the game: the error toast of every refused action (with a light
/// haptic and the error sound), a praise text when a level is won, the notice that no
/// video is ready and the alert naming the mode of the next levels.
class VisualControl : public Singleton<VisualControl> {
public:
    Handle<Text> errorVisualTxt;
    /// Plays the toast ("play"); its object is the toast.
    Handle<Animator> errorVisualTxtAnimator;
    Handle<Text> visualTxt;
    Handle<Animator> visualTxtAnimator;
    Handle<SceneObject> videoNotReady;
    Handle<SceneObject> modeAlertObj;
    Handle<SceneObject> buildModeObj, fallModeObj;
    std::array<std::string, 4> levelEndVisauls{"妙极了!", "令人惊叹!", "太棒了!", "不错!"};

    void ShowErrorVisual(const std::string& visualTxt, bool withSound);
    void ShowLevelEndVisual();
    void VideoNotReadyVisual();
    /// Above level 10 only: shows the alert with the face of the current mode.
    void ShowModeAlert();
};

} // namespace spanfall
