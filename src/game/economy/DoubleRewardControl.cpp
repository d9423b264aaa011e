/*
 * Runs the timed double reward from offer button to countdown. Opening the offer hides the play
 * screen's buttons, a finished video leads through RVComplete to StartTimer, and a routine then
 * counts the seconds and clears isActive at the end. That flag is what keeps the play screen's
 * offer hidden meanwhile.
 */
#include "game/economy/DoubleRewardControl.h"

#include "engine/time/Clock.h"
#include "game/services/AdManager.h"

#include <cstdio>

namespace spanfall {

namespace {
void Show(const Handle<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get())
        o->SetActive(active);
}
} // namespace

void DoubleRewardControl::TryShowBtn() {
    Show(doublexBtnMain, true);
}

void DoubleRewardControl::TryShowPlayBtn(bool fallMode) {
    Show(fallMode ? doublexBtnFall : doublexBtn, !isActive);
}

void DoubleRewardControl::OnClickOpen() {
    Show(popUpPanel, true);
    HideDoubleXBtn();
}

void DoubleRewardControl::HideDoubleXBtn() {
    Show(doublexBtn, false);
    Show(doublexBtnFall, false);
}

void DoubleRewardControl::OnClickTryIt() {
    // The video may outlast this object, so the callback looks it up again through a handle.
    Handle<DoubleRewardControl> self(this);
    AdManager::Instance()->ShowRewarded(
        [self] {
            if (DoubleRewardControl* reward = self.Get())
                reward->RVComplete();
        },
        TAG);
}

void DoubleRewardControl::RVComplete() {
    Show(doublexBtnMain, false);
    Show(popUpPanel, false);
    StartTimer();
}

void DoubleRewardControl::StartTimer() {
    isActive = true;
    Show(timerParent, true);
    // Without this an older countdown would go on lowering the same timer and clear isActive
    // early.
    StopRoutine(countdown);
    countdown = StartRoutine(TimerCooldown());
}

void DoubleRewardControl::UpdateTimerTxt(int time) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", time / 60, time % 60);
    if (Text* t = timerTxt.Get())
        t->SetText(text);
}

Routine DoubleRewardControl::TimerCooldown() {
    timer = DURATION_SECONDS;
    while (true) {
        // Lowered before it is shown, so the text runs from 4:59 to 0:00, each for one second: 300
        // waits in all.
        --timer;
        UpdateTimerTxt(timer);
        // Real seconds: the five minutes run on while the shop has the game paused.
        co_await WaitRealSeconds(static_cast<float>(oneSec));
        if (timer <= 0)
            break;
    }
    Show(timerParent, false);
    isActive = false;
}

} // namespace spanfall
