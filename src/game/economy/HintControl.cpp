/*
 * Sells hints on normal levels and extra removals in the fall mode, both through the same click
 * path. CoinsChanged compares the balance with the current price and decides whether a click pays
 * coins or starts a video; DoHint then delivers and pays. A normal level reveals its solution in
 * steps counted by currentHint, which LevelInited resets.
 */
#include "game/economy/HintControl.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/construction/DrawControl.h"
#include "game/construction/UndoControl.h"
#include "game/core/GameStatus.h"
#include "game/economy/CoinControl.h"
#include "game/levels/LevelControl.h"
#include "game/modes/FallModeControl.h"
#include "game/services/AdManager.h"
#include "game/services/LevelProgressionSender.h"
#include "game/services/PublisherServices.h"

namespace spanfall {

namespace {
constexpr float ALERT_DELAY = 2.5f;

void Set(const Handle<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get())
        o->SetActive(active);
}

bool InFallMode() {
    return GameStatus::gameMode == GameMode::FALLMODE;
}
} // namespace

void HintControl::Awake() {
    // The name must match the one Alert passes to Invoke.
    RegisterAction("HintBtnAnim", [this] { HintBtnAnim(); });
}

void HintControl::Start() {
    Handle<HintControl> self(this);
    PublisherServices::WhenServicesReady([self] {
        if (HintControl* hints = self.Get())
            hints->VSInited();
    });
}

void HintControl::LevelInited(int hintBeamCount) {
    if (InFallMode()) {
        Set(costParentFALL, true);
    } else {
        Set(hintGroup, hintBeamCount != 0);
        if (Button* button = hintButton.Get())
            button->gameObject().SetActive(hintBeamCount != 0);
        Set(costParent, true);
        // Reset before the text and CoinsChanged below, since both derive the price from
        // currentHint.
        currentHint = 0;
        totalHint = hintBeamCount;
        UpdateHintTxt();
    }
    CoinsChanged();
}

void HintControl::CoinsChanged() {
    const int balance = CoinControl::Instance()->coin;
    if (InFallMode()) {
        isRewardActive = balance < ADD_DELETE_COST;
        Set(rewardObjFALL, isRewardActive);
        Set(costParentFALL, !isRewardActive);
        return;
    }
    Button* button = hintButton.Get();
    // All steps are used: the button is locked and no video is offered, whatever the balance.
    if (currentHint >= currentHintDiv) {
        Set(rewardObj, false);
        isRewardActive = false;
        if (button)
            button->interactable = false;
        return;
    }
    isRewardActive = balance < GetCurrentCost();
    if (button)
        button->interactable = true;
    Set(rewardObj, isRewardActive);
    Set(costParent, !isRewardActive);
}

void HintControl::OnClickHint() {
    // Taken before DoHint raises currentHint, so the player pays the price shown at the click and
    // not that of the next hint.
    const int cost = GetCurrentCost();
    if (isRewardActive) {
        Handle<HintControl> self(this);
        AdManager::Instance()->ShowRewarded(
            [self] {
                if (HintControl* hints = self.Get())
                    hints->RVComplete();
            },
            "hint");
    } else if (CoinControl::Instance()->IsCanBuy(cost)) {
        DoHint(cost);
    }
}

void HintControl::RVComplete() {
    // A watched video takes the same path at no cost, with the same checks on mode and remaining
    // steps.
    DoHint(0);
}

void HintControl::DoHint(int cost) {
    CoinControl* coins = CoinControl::Instance();
    if (!coins->IsCanBuy(cost))
        return;
    if (InFallMode()) {
        // A removal helps only a stage still running: after a loss it would be paid for nothing.
        if (GameStatus::status != Status::RUNNING)
            return;
        FallModeControl::Instance()->AddDelete();
    } else {
        if (currentHint >= currentHintDiv || totalHint <= 0)
            return;
        // Sent before the increment, so the first hint is reported as 0.
        LevelProgressionSender::HintUsed(currentHint);
        DrawControl::Instance()->ClearDrewBeams();
        UndoControl::Instance()->ClearAll(false);
        currentHint += 1;
        // Multiplying first keeps the whole-number division useful. With 7 beams and 3 steps, for
        // example, it gives 2, 4 and 7; the last step always reaches the full count.
        LevelControl::Instance()->ShowHint(currentHint * totalHint / currentHintDiv);
        Set(costParent, currentHint < currentHintDiv);
        UpdateHintTxt();
    }
    // Nothing of a hint is stored, so paying after it is as safe as before it; with cost 0
    // this still refreshes every price on screen.
    coins->Buy(cost);
}

int HintControl::GetCurrentCost() const {
    if (InFallMode())
        return ADD_DELETE_COST;
    // Each hint used on the level adds one step: the first costs HINT_COST, the second HINT_COST +
    // HINT_COST_STEP.
    return HINT_COST + HINT_COST_STEP * currentHint;
}

void HintControl::UpdateHintTxt() {
    if (Text* text = hintTxt.Get())
        text->SetText(std::to_string(currentHint) + "/" + std::to_string(currentHintDiv));
    if (Text* text = hintCostTxt.Get())
        text->SetText(std::to_string(GetCurrentCost()));
}

void HintControl::Alert() {
    Invoke("HintBtnAnim", ALERT_DELAY);
}

void HintControl::HintBtnAnim() {
    // The mode is read when the delay ends, so the button animated is the one of the mode active
    // then.
    if (Animator* animator = (InFallMode() ? hintBtnAnimatorFALL : hintBtnAnimator).Get())
        animator->Play("play");
}

void HintControl::VSInited() {
    CoinsChanged();
}

} // namespace spanfall
