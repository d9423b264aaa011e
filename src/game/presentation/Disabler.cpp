/*
 * Each activation schedules one delayed call, which ends in Disable.
 */
#include "game/presentation/Disabler.h"

namespace spanfall {

void Disabler::OnEnable() {
    Invoke("Disable", disableTime, [this] { Disable(); });
}

void Disabler::Disable() {
    gameObject().SetActive(false);
}

} // namespace spanfall
