#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace spanfall {

class Animator;
class Button;
class Text;

/// The card of a won battle: the base reward, a moving multiplier that a video applies, and
/// the search for the next battle once the reward is taken. The reward is paid at most once
/// each time the card is shown.
class BattleWinPanel : public Component {
public:
    static constexpr int coin = 50;

    Handle<Text> xTxt, claimTxt, coinTxt, collectTxt;
    /// The multiplier's moving pointer; it reports each value it moves onto through UpdateX.
    Handle<Animator> xAnimator;
    Handle<Animator> xTxtAnimator;
    Handle<SceneObject> getXButton, noTnxBtn, searchBtn;
    int lastX = 1;
    /// The reward of this showing has not been paid yet.
    bool isCoinCollect = false;

    /// The pointer runs, the reward is armed, and the card offers the multiplier and the
    /// plain reward again.
    void OnEnable() override;
    void UpdateX(int xValue);
    /// The "battleMultiReward" video; an accepted request holds the pointer where it is.
    void OnClickGetX();
    void RVComplete();
    void OnClickNoTnx();
    void BtnsVisible();
    void CollectCoin(int multiplier);
    void OnClickSearch();
};

} // namespace spanfall
