/*
 * Keeps the super beam stock in memory and in the preferences store, and ties it to the label, the
 * offer panel and the beam buttons. Running out, or choosing the kind with none left, leads to
 * OpenOffer, which locks the kind; both ways to refill end in Refilled, which unlocks it. Each
 * change of the stock is written to the store and then shown.
 */
#include "game/economy/SuperBeamCounter.h"

#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/construction/BeamBtnsHandle.h"
#include "game/core/FirstLoadEvent.h"
#include "game/economy/CoinControl.h"
#include "game/presentation/VisualControl.h"
#include "game/services/AdManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace spanfall {

void SuperBeamCounter::Awake() {
    Handle<SuperBeamCounter> self(this);
    FirstLoadEvent::Instance()->FirstLoad([self] {
        if (SuperBeamCounter* counter = self.Get())
            counter->FirstLaunch();
    });
    // FirstLaunch writes only to the store, not to count, so the stock has to be read after it.
    count = GetCount();
    if (count < 0) {
        Log::Warning("SuperBeamCounter: stored count " + std::to_string(count) +
                     " is negative; reading it as 0");
        count = 0;
    }
}

void SuperBeamCounter::Start() {
    UpdateTxt();
}

void SuperBeamCounter::FirstLaunch() {
    SaveCount(FIRST_LAUNCH_COUNT);
}

void SuperBeamCounter::OnSelected() {
    if (count <= 0)
        OpenOffer();
}

void SuperBeamCounter::OpenOffer() {
    if (buyPanel)
        buyPanel->SetActive(true);
    if (BeamBtnsHandle* buttons = beamBtnsHandle.Get())
        buttons->SuperBeamLock();
}

void SuperBeamCounter::OnClickGetFree() {
    Handle<SuperBeamCounter> self(this);
    AdManager::Instance()->ShowRewarded(
        [self] {
            if (SuperBeamCounter* counter = self.Get())
                counter->RVComplete();
        },
        "superBeam");
}

void SuperBeamCounter::OnClickBuy() {
    // Added in 64 bits and capped at INT_MAX, so a huge stock cannot overflow; 3 becomes 8.
    const int refilled = static_cast<int>(std::min<int64_t>(int64_t{count} + REFILL_COUNT, INT_MAX));
    // The new stock is stored by the callback given to the purchase, while count in memory changes
    // only after Purchase reports success. A refusal therefore leaves count as it was.
    if (!CoinControl::Instance()->Purchase(REFILL_COST, [refilled] { SaveCount(refilled); })) {
        VisualControl::Instance()->ShowErrorVisual("金币不足!", true);
        return;
    }
    count = refilled;
    Refilled();
}

void SuperBeamCounter::RVComplete() {
    AddCount(REFILL_COUNT);
    Refilled();
}

void SuperBeamCounter::Refilled() {
    UpdateTxt();
    if (buyPanel)
        buyPanel->SetActive(false);
    if (BeamBtnsHandle* buttons = beamBtnsHandle.Get())
        buttons->SuperBeamUnlock();
}

void SuperBeamCounter::OnClickClose() {
    if (buyPanel)
        buyPanel->SetActive(false);
    if (BeamBtnsHandle* buttons = beamBtnsHandle.Get())
        buttons->SuperBeamLock();
    AdManager::Instance()->ShowInterstitial("SuperBeam close");
}

void SuperBeamCounter::Used() {
    count -= 1;
    // Stops at 0 even if a beam is used with none in stock. From 1, the 0 is stored and shown
    // before the offer opens.
    if (count <= 0)
        count = 0;
    SaveCount(count);
    UpdateTxt();
    if (count == 0)
        OpenOffer();
}

void SuperBeamCounter::AddCount(int value) {
    // Clamped at both ends, so a negative value cannot push the stock below zero: 3 and -5 give 0.
    count = static_cast<int>(std::clamp<int64_t>(int64_t{count} + value, 0, INT_MAX));
    SaveCount(count);
    UpdateTxt();
}

int SuperBeamCounter::GetCount() {
    return PrefsStore::GetInt(SB_COUNT, 0);
}

void SuperBeamCounter::SaveCount(int value) {
    PrefsStore::SetInt(SB_COUNT, value);
}

void SuperBeamCounter::UpdateTxt() {
    if (Text* text = countTxt.Get())
        text->SetText("x" + std::to_string(count));
}

} // namespace spanfall
