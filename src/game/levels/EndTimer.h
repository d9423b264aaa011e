#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

/// Declares a main level won once its first load object has come to rest: first check
/// after the time given to StartTimer, then every EXTRA_TIME, and at 6 s in any case. A load
/// found sunk below where it stood loses the level at that check instead.
class EndTimer : public Component {
public:
    static constexpr float EXTRA_TIME = 0.5f;
    static constexpr float FORCE_COMPLETE_TIME = 6.0f;

    void Awake() override;
    /// Schedules "CallLevelComplete" after `time` seconds and "ForceComplete" after 6 s.
    void StartTimer(float time);
    /// Cancels every pending call of the timer.
    void StopTimer();
    void CallLevelComplete();
    void ForceComplete();

private:
    void LoadBelowStructure();
};

} // namespace spanfall
