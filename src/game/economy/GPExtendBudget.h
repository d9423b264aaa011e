#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

class Button;

/// The extra-budget button of the play screen: five more budget units (and both star
/// thresholds moved up by five) for 50 coins, or for a rewarded video when the player
/// cannot pay. Once used it hides itself until the next level is set up. It works only
/// while the player builds (a run or a result leaves it unpressable).
class GPExtendBudget : public Component {
public:
    static constexpr int cost = 50;
    static constexpr int EXTEND_VALUE = 5;

    /// The video badge and the price badge; may be unset.
    Handle<SceneObject> rvBg, costBg;
    /// Shown when the budget grows; may be unset.
    Handle<SceneObject> addAnimation;
    /// The button that this component sits beside; may be unset.
    Handle<Button> button;

    /// Pressable only while building.
    void Update() override;
    void CoinsChanged();
    void OnClickBtn();
    void RVComplete();
    void ExtendBudget();
    /// A new level is set up: the button shows again, the animation hides.
    void LevelInited();
};

} // namespace spanfall
