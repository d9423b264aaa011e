/*
 * Counts a stage's removals and times its failure. The methods that change the two counters go
 * through UpdateText, which refreshes the label and, once the counters meet, schedules both
 * delayed checks. Each check looks at the game's mode and status again before failing the stage,
 * and the one that decides cancels the other.
 */
#include "game/modes/FallModeControl.h"

#include "engine/platform/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/construction/DrawControl.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/modes/BattleControl.h"
#include "game/presentation/VisualControl.h"
#include "game/services/LevelProgressionSender.h"

#include <string>

namespace spanfall {

void FallModeControl::Awake() {
    RegisterAction("CallGameOver", [this] { CallGameOver(); });
    RegisterAction("ForceGameOver", [this] { ForceGameOver(); });
}

void FallModeControl::SetBeamsCount(int total) {
    totalDelete = total;
    deleteCount = 0;
    UpdateText();
}

bool FallModeControl::DeleteBeam(BridgeBeam&) {
    // A battle has no allowance: the turns limit the removals.
    if (BattleControl::Instance()->isBattle)
        return true;
    if (deleteCount >= totalDelete) {
        VisualControl::Instance()->ShowErrorVisual("超出预算!", true);
        return false;
    }
    // Tested before the increment, so it holds for the first removal of a stage and again for the
    // first one after Reset.
    if (deleteCount == 0)
        DrawControl::Instance()->FirstDeleteFallMode();
    ++deleteCount;
    UpdateText();
    return true;
}

void FallModeControl::AddDelete() {
    if (Animator* a = addAnimator.Get())
        a->Play("play");
    ++totalDelete;
    UpdateText();
    // With the allowance raised, the count can no longer equal it, so a failure scheduled by the
    // last removal must not fire.
    CancelInvoke();
}

void FallModeControl::Reset() {
    CancelInvoke();
    deleteCount = 0;
    UpdateText();
}

void FallModeControl::LevelCompleted() {
    CancelInvoke();
}

void FallModeControl::UpdateText() {
    if (Text* t = deleteTxt.Get())
        t->SetText(std::to_string(totalDelete - deleteCount));
    // With an allowance of 3, the first two removals show 2 and 1 and return here; the third shows
    // 0 and goes on to schedule the checks.
    if (deleteCount != totalDelete)
        return;
    // Drops checks still pending, so both delays count from this call and no second pair runs
    // alongside.
    CancelInvoke();
    Invoke("CallGameOver", CALL_GAME_OVER_DELAY);
    Invoke("ForceGameOver", FORCE_GAME_OVER_DELAY);
}

bool FallModeControl::StageRunning() {
    return GameStatus::gameMode == GameMode::FALLMODE && GameStatus::status == Status::RUNNING;
}

void FallModeControl::CallGameOver() {
    if (!StageRunning()) {
        // Left, reset or decided meanwhile: nothing to fail, and no reason to look again.
        CancelInvoke();
        return;
    }
    // A load still in motion may yet fall, so the decision waits: the looks come about 2, 3 and 4
    // s after the last removal, until the forced check ends the series.
    if (LevelControl::Instance()->IsLevelStable()) {
        CancelInvoke();
        GameController::Instance()->FailFallMode();
    } else
        Invoke("CallGameOver", RECHECK_DELAY);
}

void FallModeControl::ForceGameOver() {
    CancelInvoke();
    if (StageRunning())
        GameController::Instance()->FailFallMode();
}

bool FallModeControl::HaveUnlockedLvl() const {
    int n = LevelControl::GetLevelNumber();
    if (n < 11)
        return false;
    // Integer division finds the finished blocks of ten, each worth eight stages. Level number 25
    // gives 16, so the loop looks at stages 16 down to 9 and stops at the first incomplete one.
    int a = ((n - 1) / 10) * 8;
    for (int stage = a; stage > a - 8; --stage)
        if (!LevelProgressionSender::IsFallLevelComplete(stage)) {
            Log::Info("Uncompleted fall mode: " + std::to_string(stage));
            return true;
        }
    return false;
}

} // namespace spanfall
