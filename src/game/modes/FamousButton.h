#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

class Image;
class Text;

/// One entry of the famous-building list: a building played as a building level
/// (`isBuildBtn`) or as a fall stage. Locked entries open with a rewarded video and start
/// at once; unlocked and completed ones start when pressed.
class FamousButton : public Component {
public:
    int index = 0;
    Handle<SceneObject> correctObj, playObj, lockObj;
    Color lockedColor{0.36f, 0.39f, 0.46f, 1}, unlockedColor{0.24f, 0.52f, 0.95f, 1},
        compColor{0.27f, 0.76f, 0.38f, 1};
    Handle<Text> numberTxt;
    Handle<Image> btnBg;
    bool isBuildBtn = true;
    bool isComp = false;
    bool isUnlock = false;

    void Init(int index, bool isComp, bool isUnlock);
    /// The markers and background of the entry's state: completed, else unlocked, else locked.
    void UpdateColor();
    void OnClick();
    /// Starts famous level index + 1 through the game controller.
    void Play();
    void Complete();
    /// The unlock video was watched: stored, shown, and the level starts.
    void Unlock();
};

} // namespace spanfall
