#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/LvlBtn.h"

#include <string>
#include <vector>

namespace spanfall {

/// One section of the level selection: a page with its title, ten build-level buttons and
/// eight fall-stage buttons. Locked, it shows what unlocks it and the video unlock; unlocked,
/// its buttons pop in one after another each time it is shown.
class LevelTab : public Component {
public:
    static constexpr float SPEED = 0.01f;
    static constexpr int MAIN_BUTTONS = 10;
    static constexpr int FALL_BUTTONS = 8;

    int index = 1;
    Handle<Text> tabNameTxt;
    Handle<Text> unlockConditionTxt;
    Handle<SceneObject> fallLockTxt;
    Handle<SceneObject> lockedSection;
    Handle<SceneObject> unlockBtn;
    Handle<Image> titleBg;
    Handle<Image> fallBg;
    Color fallActiveColor{0.16f, 0.55f, 0.6f, 1};
    /// Positions 0 to 9 the build levels, 10 to 17 the fall stages.
    std::vector<Handle<LvlBtn>> lvlBtns;
    bool isUnlocked = false;

    void Init(int sectionIndex, const std::string& tabname, bool unlocked, Color titleColor);
    /// Every button's section, level number (31 on the first button of section 4) and state
    /// from the stored flags.
    void InitBtns();
    void Show();
    void Hide();
    void Unlock();
    /// Opens the section's first fall stage.
    void ActiveFall();
    void OnClickUnlock();
    void RVComplete();

private:
    Routine Reveal();
    void ShowFallActive();

    RoutineId reveal = 0;
};

} // namespace spanfall
