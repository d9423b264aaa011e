#include "game/levels/LoseTrigger.h"

#include "game/flow/GameController.h"

namespace spanfall {

void LoseTrigger::OnTriggerEnter(Collider&) {
    GameController::Instance()->GameOver();
}

} // namespace spanfall
