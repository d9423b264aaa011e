/*
 * Turns an entry's two flags into its markers and colour, and a press into either a start or a
 * video request. Init supplies the flags; Complete and Unlock change them later and redraw through
 * UpdateColor.
 */
#include "game/modes/FamousButton.h"

#include "engine/ui/Image.h"
#include "game/flow/GameController.h"
#include "game/modes/FamousControl.h"
#include "game/services/AdManager.h"

namespace spanfall {

namespace {
void Show(const Handle<SceneObject>& object, bool value) {
    if (SceneObject* o = object.Get())
        o->SetActive(value);
}
} // namespace

void FamousButton::Init(int entryIndex, bool comp, bool unlock) {
    index = entryIndex;
    isComp = comp;
    isUnlock = unlock;
    UpdateColor();
}

void FamousButton::UpdateColor() {
    // The three conditions exclude each other, so one marker shows at a time; an entry both
    // completed and unlocked shows correctObj.
    Show(correctObj, isComp);
    Show(playObj, !isComp && isUnlock);
    Show(lockObj, !isComp && !isUnlock);
    if (Image* bg = btnBg.Get())
        bg->color = isComp ? compColor : isUnlock ? unlockedColor : lockedColor;
}

void FamousButton::OnClick() {
    if (isUnlock) {
        Play();
        return;
    }
    Handle<FamousButton> self(this);
    AdManager::Instance()->ShowRewarded(
        [self] {
            // If the entry no longer resolves when the video ends, nothing is unlocked or stored.
            if (FamousButton* button = self.Get())
                button->Unlock();
        },
        std::string("FamousUnlock") + (isBuildBtn ? "MAIN" : "FALL"));
}

void FamousButton::Play() {
    // Entries count from 0 and famous levels from 1, so entry 0 starts level 1.
    GameController::Instance()->InitFamousLevel(index + 1, isBuildBtn);
}

void FamousButton::Complete() {
    isComp = true;
    UpdateColor();
}

void FamousButton::Unlock() {
    isUnlock = true;
    UpdateColor();
    // Stored before the level starts, so the unlock does not depend on the level being finished.
    FamousControl::Instance()->SaveUnlock(index);
    Play();
}

} // namespace spanfall
