#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

/// A lose volume: a body entering its trigger collider calls GameOver of the game
/// controller (a loss in main mode, the end of a bonus level's rain). In fall mode only a
/// load object of the current level counts: it reaching the volume is the stage's goal.
class LoseTrigger : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace spanfall
