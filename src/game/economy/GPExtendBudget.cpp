/*
 * Sells extra budget once per level, for coins or a video. Both ways end in ExtendBudget, which
 * hides the button's object; LevelInited brings it back. CoinsChanged keeps the badges in step
 * with the balance.
 */
#include "game/economy/GPExtendBudget.h"

#include "engine/ui/Button.h"
#include "game/construction/DrawControl.h"
#include "game/core/GameStatus.h"
#include "game/economy/CoinControl.h"
#include "game/services/AdManager.h"

namespace spanfall {

void GPExtendBudget::Update() {
    if (Button* b = button.Get())
        b->interactable = GameStatus::status == Status::PLAYING;
}

void GPExtendBudget::CoinsChanged() {
    // Exactly one badge is meant to show: at 50 coins the price, at 49 the video.
    bool affordable = CoinControl::Instance()->IsCanBuy(cost);
    if (costBg)
        costBg->SetActive(affordable);
    if (rvBg)
        rvBg->SetActive(!affordable);
}

void GPExtendBudget::OnClickBtn() {
    // Checked again because the button's state is only refreshed in Update and may lag behind the
    // status.
    if (GameStatus::status != Status::PLAYING)
        return;
    CoinControl* coins = CoinControl::Instance();
    if (coins->IsCanBuy(cost)) {
        // The budget grows only when the payment succeeded.
        if (coins->Buy(cost))
            ExtendBudget();
        return;
    }
    Handle<GPExtendBudget> self(this);
    AdManager::Instance()->ShowRewarded(
        [self] {
            if (GPExtendBudget* extend = self.Get())
                extend->RVComplete();
        },
        "extendBudget");
}

void GPExtendBudget::RVComplete() {
    ExtendBudget();
}

void GPExtendBudget::ExtendBudget() {
    DrawControl::Instance()->ExtendBudget(EXTEND_VALUE);
    if (addAnimation)
        addAnimation->SetActive(true);
    gameObject().SetActive(false);
}

void GPExtendBudget::LevelInited() {
    gameObject().SetActive(true);
    if (addAnimation)
        addAnimation->SetActive(false);
    CoinsChanged();
}

} // namespace spanfall
