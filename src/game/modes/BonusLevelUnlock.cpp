/*
 * Holds a bonus level behind an offer whose acceptance is stored per level number. Enabling the
 * object either dismisses it at once or hides the give-up button and schedules its return. From
 * there a completed video stores the unlock, while giving up moves the level number on before the
 * next level is started.
 */
#include "game/modes/BonusLevelUnlock.h"

#include "game/core/StoredFlag.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/services/AdManager.h"

namespace spanfall {

void BonusLevelUnlock::Awake() {
    // OnEnable schedules and cancels the call by this name, so the spellings must stay the same.
    RegisterAction("EnableLoseIt", [this] { EnableLoseIt(); });
}

void BonusLevelUnlock::OnEnable() {
    if (IsUnlocked(LevelControl::GetLevelNumber()) || !LevelControl::Instance()->isBonusLvl) {
        gameObject().SetActive(false);
        return;
    }
    if (SceneObject* button = loseBtn.Get())
        button->SetActive(false);
    // A showing that follows a quick home-and-back keeps its own full delay.
    CancelInvoke("EnableLoseIt");
    Invoke("EnableLoseIt", LOSE_IT_DELAY);
}

bool BonusLevelUnlock::IsUnlocked(int level) {
    return StoredFlag::IsSet(BONUS_UNLOCK, level);
}

void BonusLevelUnlock::Unlock(int level) {
    StoredFlag::Set(BONUS_UNLOCK, level);
}

void BonusLevelUnlock::EnableLoseIt() {
    if (SceneObject* button = loseBtn.Get())
        button->SetActive(true);
}

void BonusLevelUnlock::OnClickPlay() {
    Handle<BonusLevelUnlock> self(this);
    AdManager::Instance()->ShowRewarded(
        [self] {
            if (BonusLevelUnlock* offer = self.Get())
                offer->RVComplete();
        },
        "bonusUnlock");
}

void BonusLevelUnlock::RVComplete() {
    // Stored under the level number current when the video ends, the same key that OnEnable tests
    // at the next showing.
    Unlock(LevelControl::GetLevelNumber());
    gameObject().SetActive(false);
}

void BonusLevelUnlock::OnLoseIt() {
    // No unlock is stored on this path, so the abandoned level number would bring the offer up
    // again.
    LevelControl::Instance()->LevelNumberNext();
    GameController::Instance()->NextLevel();
    AdManager::Instance()->ShowInterstitial("bonusLvl LoseIt");
    gameObject().SetActive(false);
}

} // namespace spanfall
