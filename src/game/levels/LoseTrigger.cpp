#include "game/levels/LoseTrigger.h"

#include "game/core/GameController.h"

namespace spanfall {

void LoseTrigger::OnTriggerEnter(Collider&) {
    GameController::Instance()->GameOver();
}

} // namespace spanfall
