/*
 * Scales the turn by frame time, keeping its speed independent of frame rate.
 */
#include "game/presentation/Rotate.h"

#include "engine/time/Clock.h"

namespace spanfall {

void Rotate::Update() {
    transform().Rotate(eulerAngles * (speed * Time::deltaTime()));
}

} // namespace spanfall
