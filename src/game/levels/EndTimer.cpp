/*
 * Polls the level through LevelControl until it can be judged: a sunk load goes to GameOver, a
 * resting one to LevelCompleted, and a moving one is checked again later. Both delayed calls look
 * for a sunk load first, so it loses even at the deadline.
 */
#include "game/levels/EndTimer.h"

#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"

namespace spanfall {

void EndTimer::Awake() {
    RegisterAction("CallLevelComplete", [this] { CallLevelComplete(); });
    RegisterAction("ForceComplete", [this] { ForceComplete(); });
}

void EndTimer::StartTimer(float time) {
    Invoke("CallLevelComplete", time);
    Invoke("ForceComplete", FORCE_COMPLETE_TIME);
}

void EndTimer::StopTimer() {
    CancelInvoke();
}

void EndTimer::CallLevelComplete() {
    if (!LevelControl::Instance()->IsLoadOnStructure()) {
        LoadBelowStructure();
        return;
    }
    if (!LevelControl::Instance()->IsLevelStable()) {
        Invoke("CallLevelComplete", EXTRA_TIME);
        return;
    }
    // Drops the pending ForceComplete, which would otherwise report the same level complete a
    // second time.
    CancelInvoke();
    GameController::Instance()->LevelCompleted();
}

void EndTimer::ForceComplete() {
    if (!LevelControl::Instance()->IsLoadOnStructure()) {
        LoadBelowStructure();
        return;
    }
    GameController::Instance()->LevelCompleted();
}

void EndTimer::LoadBelowStructure() {
    // Resting below the deck (on a ledge, say) is no crossing, whatever its speed.
    CancelInvoke();
    GameController::Instance()->GameOver();
}

} // namespace spanfall
