#pragma once

#include "engine/scene/Singleton.h"

namespace spanfall {

class Animator;
class Button;
class Text;

/// The hint booster. In a main-mode level each of up to three hints clears the player's
/// beams and reveals a growing share of the level's solution as ready-made beams: a third,
/// two thirds, then all of it. A hint costs 10, 40 and 70 coins. In a running fall stage a
/// hint is one more removal for 40, as often as the player likes. When the player cannot
/// pay, the button offers a rewarded video instead. The state lives for one level and is
/// set up again by LevelInited.
class HintControl : public Singleton<HintControl> {
public:
    static constexpr int HINT_COST = 10;
    /// How much each later hint of a level costs more than the one before.
    static constexpr int HINT_COST_STEP = 30;
    static constexpr int ADD_DELETE_COST = 40;
    static constexpr int currentHintDiv = 3;

    /// "{used}/3" and the price on the button; may be unset.
    Handle<Text> hintTxt, hintCostTxt;
    /// What the play screen shows and hides with the building phase (the button and its
    /// badges); shown at every level set-up that has hint beams.
    Handle<SceneObject> hintGroup;
    /// The button itself: hidden on a level without hint beams (so a retry that shows the
    /// group shows nothing to press), not interactable once the three hints are used.
    Handle<Button> hintButton;
    Handle<Animator> hintBtnAnimator, hintBtnAnimatorFALL;
    /// The price badge and the video badge of the main and the fall-mode button.
    Handle<SceneObject> costParent, costParentFALL, rewardObj, rewardObjFALL;
    /// The next click plays a video instead of paying.
    bool isRewardActive = false;
    /// Hints used in this level, 0..3.
    int currentHint = 0;
    /// The level's hint beam count.
    int totalHint = 0;

    void Awake() override;
    /// Re-checks the badges once the publisher's kit is ready.
    void Start() override;

    /// After every level set-up, with the level's hint beam count.
    void LevelInited(int hintBeamCount);
    /// Picks the price badge or the video badge for the balance now.
    void CoinsChanged();
    void OnClickHint();
    void RVComplete();
    /// Applies one hint and pays `cost`; a fourth hint in a level, one on a level without
    /// hint beams, or one in a fall stage that is not running, is refused and costs nothing.
    void DoHint(int cost);
    /// 10, 40, 70 for the first, second and third hint of a main level; 40 in fall mode.
    int GetCurrentCost() const;
    void UpdateHintTxt();
    /// Draws attention to the button 2.5 s after a loss.
    void Alert();
    void VSInited();

private:
    void HintBtnAnim();
};

} // namespace spanfall
