#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

/// The offer over the build-mode play screen of a bonus level from level number 10 on: a
/// rewarded video watched to the end plays the bonus level, and 2 s after the offer
/// appears a button gives the level up for the next one. Nothing else takes the offer
/// away with the level still playable. A level number once unlocked is played without
/// the offer from then on. Lives on the offer's own object, which the play screen
/// switches on.
class BonusLevelUnlock : public Component {
public:
    static constexpr const char* BONUS_UNLOCK = "BONUS_UNLOCK";
    static constexpr float LOSE_IT_DELAY = 2.0f;

    /// The give-up button.
    Handle<SceneObject> loseBtn;

    void Awake() override;
    /// Hides the offer at once for an unlocked level number, or for a level that is no
    /// bonus level (a famous building played at such a number); otherwise hides the
    /// give-up button until "EnableLoseIt".
    void OnEnable() override;

    static bool IsUnlocked(int level);
    static void Unlock(int level);
    void EnableLoseIt();
    /// Asks for the video; only its completion plays the level.
    void OnClickPlay();
    /// The video was watched: the current level number is unlocked and the offer goes.
    void RVComplete();
    /// Gives the level up: the level number moves on and the next level starts.
    void OnLoseIt();
};

} // namespace spanfall
