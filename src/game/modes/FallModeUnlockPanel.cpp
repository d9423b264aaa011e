/*
 * Turns a watched video into an opened group and a started stage. CheckAndShow stores the offer as
 * made as soon as it is shown, whatever the player then does. The group has a separate flag, which
 * is set through the selection panel when the video completes.
 */
#include "game/modes/FallModeUnlockPanel.h"

#include "engine/platform/PrefsStore.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/modes/FallModeSelectionPanel.h"
#include "game/services/AdManager.h"

#include <string>

namespace spanfall {

namespace {
std::string OfferKey(int block) {
    return std::string(FallModeUnlockPanel::FALL_UNLOCK) + "_" + std::to_string(block);
}
} // namespace

void FallModeUnlockPanel::CheckAndShow() {
    int n = LevelControl::GetLevelNumber();
    if (n - 1 < 10)
        return;
    // Level numbers 11 to 20 give block 1 and 21 to 30 give block 2, so the offer's key changes
    // once every ten levels.
    int m = (n - 1) / 10;
    if (IsUnlock(m))
        return;
    gameObject().SetActive(true);
    Unlock(m);
}

void FallModeUnlockPanel::OnClickPlay() {
    Handle<FallModeUnlockPanel> self(this);
    AdManager::Instance()->ShowRewarded(
        [self] {
            if (self)
                self->RVComplete();
        },
        "unlockFallOnPanel");
}

void FallModeUnlockPanel::RVComplete() {
    gameObject().SetActive(false);
    int k = LevelControl::GetLevelNumber() / 10;
    // At level number 23, k is 2: group 2 opens and stage 9, the first of that group, starts.
    FallModeSelectionPanel::UnlockGroup(2 * k - 2);
    GameController::Instance()->FallMode(8 * k - 7);
}

bool FallModeUnlockPanel::IsUnlock(int level) {
    return PrefsStore::GetInt(OfferKey(level), 0) == 1;
}

void FallModeUnlockPanel::Unlock(int level) {
    PrefsStore::SetInt(OfferKey(level), 1);
}

} // namespace spanfall
