/*
 * Keeps the beam actions as a stack: AddAction pushes, Undo pops the newest and reverses it, and
 * each change goes through ActionsChanged to refresh the button and the count. A beam's isInUndo
 * flag is set on the push and cleared on the pop.
 */
#include "game/construction/UndoControl.h"

#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/core/A.h"
#include "game/presentation/ViewControl.h"
#include "game/services/AdManager.h"

namespace spanfall {

void UndoControl::Start() {
    ActionsChanged();
}

void UndoControl::AddAction(BridgeBeam* bridgeBeam, bool isCreated) {
    if (!bridgeBeam)
        return;
    bridgeBeam->isInUndo = true;
    actions.push_back({bridgeBeam, isCreated});
    ActionsChanged();
    if (isCreated)
        return;
    // Only deletions get this far; the 3rd, 6th and 9th ask for an advert.
    ++deleteCount;
    if (deleteCount % INTERSTITIAL_EVERY == 0)
        AdManager::Instance()->ShowInterstitial("Delete3times");
}

void UndoControl::Undo() {
    if (actions.empty())
        return;
    ActionBeam last = actions.back();
    actions.pop_back();
    // If the handle no longer yields a beam, the record is still used up and the undo still counts
    // towards the next advert.
    if (BridgeBeam* beam = last.bridgeBeam.Get()) {
        beam->isInUndo = false;
        if (last.isCreated) {
            beam->ForceDestroy(false);
        } else {
            beam->Revive();
            DrawControl::Instance()->AddBridgeBeams(beam, false, true);
        }
    }
    ActionsChanged();
    A::Vibrate(A::Vib::Light);
    ++undoCount;
    if (undoCount % INTERSTITIAL_EVERY == 0)
        AdManager::Instance()->ShowInterstitial("Undo3times");
}

void UndoControl::ClearAll(bool withResetCount) {
    actions.clear();
    ActionsChanged();
    if (withResetCount) {
        undoCount = 0;
        deleteCount = 0;
    }
}

void UndoControl::ActionsChanged() {
    ViewControl::Instance()->ChangeUndoBtnInteractable(!actions.empty());
    if (undoCountTxt)
        undoCountTxt->SetText(std::to_string(actions.size()));
}

} // namespace spanfall
