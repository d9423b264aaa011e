#pragma once

#include "engine/scene/Singleton.h"

namespace spanfall {

class Animator;
class BridgeBeam;
class Text;

/// Counts the beams the player removes in a fall stage against the stage's allowance and
/// decides the stage lost once the removals are used up and the load still stands: 2 s
/// after the last removal ("CallGameOver", looked at again every second while the load
/// moves) and at the latest 5 s after it ("ForceGameOver"). The win is not decided here:
/// the load reaching a lose volume wins through the game controller, which then calls
/// LevelCompleted to call the failure off.
class FallModeControl : public Singleton<FallModeControl> {
public:
    static constexpr float CALL_GAME_OVER_DELAY = 2;
    static constexpr float RECHECK_DELAY = 1;
    static constexpr float FORCE_GAME_OVER_DELAY = 5;

    /// Shows the removals left; may be unset.
    Handle<Text> deleteTxt;
    /// Plays "play" when a removal is added; may be unset.
    Handle<Animator> addAnimator;
    int totalDelete = 0;
    int deleteCount = 0;

    void Awake() override;

    /// A new stage allows `totalDelete` removals; none made yet.
    void SetBeamsCount(int totalDelete);
    /// Whether `beam` may be removed now; counts the removal when it may. One too many is
    /// refused with the error toast, and the beam stays. The first removal of a stage takes
    /// the stage's extra joint strength away. In a battle every removal may be made and none
    /// is counted.
    bool DeleteBeam(BridgeBeam& beam);
    /// One more removal; a failure already on its way is called off.
    void AddDelete();
    /// Back to no removals made, with nothing pending (a retry, or leaving the stage).
    void Reset();
    /// The load has fallen: nothing pending.
    void LevelCompleted();
    /// Shows the removals left; with none left, the failure checks are scheduled.
    void UpdateText();
    void CallGameOver();
    void ForceGameOver();
    /// Whether the main screen offers fall mode: some stage of the groups the level number
    /// has opened is not complete yet.
    bool HaveUnlockedLvl() const;

private:
    /// A failure is only decided for a fall stage that is still running.
    static bool StageRunning();
};

} // namespace spanfall
