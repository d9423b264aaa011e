/*
 * Lets a button flip DrawControl's drawing mode, either at once or, while isRv is set, from the
 * reward callback of a video, and then refreshes its on and off objects.
 */
#include "game/construction/DrawToggle.h"

#include "game/construction/DrawControl.h"
#include "game/services/AdManager.h"

namespace spanfall {

namespace {
void SwitchMode() {
    DrawControl& draw = *DrawControl::Instance();
    draw.SetDrawModeCpi(!draw.isDrawingMode);
}
} // namespace

void DrawToggle::Start() {
    if (rvBg)
        rvBg->SetActive(isRv);
    UpdateToggle();
}

void DrawToggle::OnClickBtn() {
    if (isRv) {
        // The callback resolves this handle when the reward arrives and does nothing if it no
        // longer yields the toggle.
        Handle<DrawToggle> self(this);
        AdManager::Instance()->ShowRewarded(
            [self] {
                if (DrawToggle* toggle = self.Get())
                    toggle->Unlock();
            },
            "drawToggle");
        return;
    }
    SwitchMode();
    UpdateToggle();
}

void DrawToggle::Unlock() {
    // Must come before SetLock, whose closing UpdateToggle shows the mode as it stands then.
    SwitchMode();
    SetLock(true);
}

void DrawToggle::SetLock(bool value) {
    gameObject().SetActive(true);
    isRv = !value;
    if (rvBg)
        rvBg->SetActive(isRv);
    UpdateToggle();
}

void DrawToggle::UpdateToggle() {
    bool on = DrawControl::Instance()->isDrawingMode;
    if (drawToggleOn)
        drawToggleOn->SetActive(on);
    if (drawToggleOff)
        drawToggleOff->SetActive(!on);
}

} // namespace spanfall
