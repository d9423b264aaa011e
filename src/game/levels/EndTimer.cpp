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
    if (!LevelControl::Instance()->IsLevelStable()) {
        Invoke("CallLevelComplete", EXTRA_TIME);
        return;
    }
    CancelInvoke();
    GameController::Instance()->LevelCompleted();
}

void EndTimer::ForceComplete() {
    GameController::Instance()->LevelCompleted();
}

} // namespace spanfall
