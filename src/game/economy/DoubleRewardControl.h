#pragma once

#include "engine/scene/Singleton.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace spanfall {

/// The timed double reward: a rewarded video makes completed levels pay twice their coins
/// and league stars for the next 5 minutes of play, counted down on screen. Nothing of it is
/// kept when the game closes. Widget fields may be unset (tests).
class DoubleRewardControl : public Singleton<DoubleRewardControl> {
public:
    static constexpr int oneSec = 1;
    static constexpr int DURATION_SECONDS = 300;
    static constexpr const char* TAG = "2xReward";

    /// The double reward is running; the level complete panel reads it.
    bool isActive = false;
    Handle<SceneObject> popUpPanel, doublexBtn, doublexBtnFall, doublexBtnMain;
    Handle<Text> timerTxt;
    Handle<SceneObject> timerParent;

    /// The main screen's offer button; called whenever the main or the play screen shows.
    void TryShowBtn();
    /// The play screen's offer button (`doublexBtnFall` on the fall-mode screen), called when
    /// that screen shows: offered while the double reward does not run.
    void TryShowPlayBtn(bool fallMode);
    void OnClickOpen();
    void HideDoubleXBtn();
    /// The offer panel's watch button: the video, then RVComplete when it was watched.
    void OnClickTryIt();
    void RVComplete();
    /// Starts the 5 minutes; a second video starts them again rather than running two countdowns.
    void StartTimer();
    /// "{0}:{1:00}": whole minutes and seconds.
    void UpdateTimerTxt(int time);
    /// Seconds left on the countdown; 0 when idle.
    int secondsLeft() const { return timer; }

private:
    Routine TimerCooldown();

    int timer = 0;
    RoutineId countdown{};
};

} // namespace spanfall
