#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

/// A lose volume: any body entering its trigger collider calls GameOver of the game
/// controller (a loss in main mode, the goal in fall mode, the end of a bonus level's rain).
class LoseTrigger : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace spanfall
