/*
 * Runs the reward card around one armed flag. Enabling the card arms the payment and starts the
 * pointer, whose reported values are kept in lastX. The video path pays lastX times the base
 * reward and the plain path pays it once. Both paths end in CollectCoin, which disarms the flag,
 * and both swap the two reward buttons for the search button.
 */
#include "game/modes/BattleWinPanel.h"

#include "engine/ui/Animator.h"
#include "engine/ui/WidgetHandles.h"
#include "game/economy/CoinControl.h"
#include "game/modes/BattleControl.h"
#include "game/services/AdManager.h"

#include <string>

namespace spanfall {

namespace {
void SetSpeed(const Handle<Animator>& animator, float speed) {
    if (Animator* a = animator.Get())
        a->speed = speed;
}
} // namespace

void BattleWinPanel::OnEnable() {
    SetSpeed(xAnimator, 1);
    if (Text* x = xTxt.Get())
        x->gameObject().SetActive(false);
    isCoinCollect = true;
    SetText(collectTxt, std::to_string(coin));
    SetShown(getXButton, true);
    SetShown(noTnxBtn, true);
    SetShown(searchBtn, false);
}

// Keeps the value because RVComplete pays by it later: with the base reward of 50, a pointer on 3
// shows +150 and a completed video pays 150.
void BattleWinPanel::UpdateX(int xValue) {
    lastX = xValue;
    SetText(coinTxt, "+" + std::to_string(xValue * coin));
    SetText(claimTxt, "领取" + std::to_string(lastX) + "倍");
}

void BattleWinPanel::OnClickGetX() {
    Handle<BattleWinPanel> self(this);
    bool accepted = AdManager::Instance()->ShowRewarded(
        [self] {
            // The callback holds a handle instead of `this` and does nothing when the card no
            // longer resolves.
            if (BattleWinPanel* panel = self.Get())
                panel->RVComplete();
        },
        "battleMultiReward");
    // A refused request leaves the pointer running, so the player can go on choosing a multiplier.
    if (accepted)
        SetSpeed(xAnimator, 0);
}

void BattleWinPanel::RVComplete() {
    // A video that ends after the reward was taken shows nothing it does not pay.
    if (!isCoinCollect)
        return;
    if (Text* x = xTxt.Get()) {
        x->SetText(std::to_string(lastX) + "X");
        x->gameObject().SetActive(true);
    }
    if (Animator* pop = xTxtAnimator.Get())
        pop->Play("play");
    SetText(collectTxt, std::to_string(lastX * coin));
    BtnsVisible();
    CollectCoin(lastX);
}

void BattleWinPanel::OnClickNoTnx() {
    AdManager::Instance()->ShowInterstitial("noTnxBattle");
    SetSpeed(xAnimator, 0);
    // A multiplier of 1 pays the plain 50, whatever value the pointer last reported.
    CollectCoin(1);
    BtnsVisible();
}

void BattleWinPanel::BtnsVisible() {
    SetShown(getXButton, false);
    SetShown(noTnxBtn, false);
    SetShown(searchBtn, true);
}

void BattleWinPanel::CollectCoin(int multiplier) {
    if (!isCoinCollect)
        return;
    // Disarmed before the coins are added, so a later call in the same showing returns above
    // without paying.
    isCoinCollect = false;
    CoinControl* coins = CoinControl::Instance();
    coins->AddCoin(multiplier * coin, true);
    // No level follows a battle to save the gain with: saved now, not lost to a quit.
    coins->SaveCoin();
}

void BattleWinPanel::OnClickSearch() {
    BattleControl::Instance()->OnSearch();
}

} // namespace spanfall
