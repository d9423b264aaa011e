#include "game/levels/LoseTrigger.h"

#include "engine/physics/Collider.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/levels/LvlObj.h"

#include <algorithm>

namespace spanfall {

namespace {
bool IsLoadOfCurrentLevel(Collider& other) {
    LvlObj* load = other.gameObject().GetComponent<LvlObj>();
    Level* level = LevelControl::Instance()->currentLevel.Get();
    return load && level &&
           std::any_of(level->lvlObjs.begin(), level->lvlObjs.end(),
                       [load](const Handle<LvlObj>& o) { return o.Get() == load; });
}
} // namespace

void LoseTrigger::OnTriggerEnter(Collider& other) {
    // A fall stage is won by its load: the beams the player removes fall in too.
    if (GameStatus::gameMode == GameMode::FALLMODE && !IsLoadOfCurrentLevel(other))
        return;
    GameController::Instance()->GameOver();
}

} // namespace spanfall
