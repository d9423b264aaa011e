/*
 * Runs the win screen from reward calculation to the player's way out. SetUp resets the panel on
 * each enable, works out the coins and starts the count-up; the player then takes the multiplied
 * reward through a video, declines it, or moves on with the next button. Payment and level advance
 * are separate steps, guarded by isCoinCollect and isLevelPlused, so that several buttons can ask
 * for them without doubling either.
 */
#include "game/presentation/LevelCompletePanel.h"

#include "engine/platform/Random.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetHandles.h"
#include "game/construction/PoolerManager.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/economy/CoinControl.h"
#include "game/economy/CoinCreator.h"
#include "game/economy/CoinImage.h"
#include "game/economy/DoubleRewardControl.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/meta/LeaderBoardControl.h"
#include "game/presentation/CameraControl.h"
#include "game/services/AdManager.h"

#include <string>

namespace spanfall {

namespace {
using ABTest = Constants::ABTest;

bool Interleaving() {
    return ABTest::Is5MAIN_5FALL();
}
bool InFallMode() {
    return GameStatus::gameMode == GameMode::FALLMODE;
}
LevelControl& Levels() {
    return *LevelControl::Instance();
}
// These small helpers accept empty handles, so a panel with unwired parts still runs.
void SetActive(const Handle<SceneObject>& object, bool value) {
    if (SceneObject* o = object.Get())
        o->SetActive(value);
}
void ShowButton(const Handle<Button>& button, bool value) {
    if (Button* b = button.Get())
        b->gameObject().SetActive(value);
}
void Interactable(const Handle<Button>& button, bool value) {
    if (Button* b = button.Get())
        b->interactable = value;
}
std::string FamousTitle() {
    return "著名建筑" + std::to_string(Levels().famousLevel);
}
std::string LevelTitle(int number) {
    return "关卡" + std::to_string(number);
}
} // namespace

// Decides both which indicator is shown and whether leaving the panel moves the main level
// counter. Fall stages count only under the interleaving test.
bool LevelCompletePanel::AdvancesLevel() {
    return !InFallMode() || Interleaving();
}

// The names must match those given to Invoke and CancelInvoke below.
void LevelCompletePanel::Awake() {
    RegisterAction("ButtonsActive", [this] { ButtonsActive(); });
    RegisterAction("EnableNoTnx", [this] { EnableNoTnx(); });
}

void LevelCompletePanel::OnEnable() {
    SetUp();
}

// Drops pending button changes, so that none left from this showing fires in the next.
void LevelCompletePanel::OnDisable() {
    CancelInvoke();
}

void LevelCompletePanel::SetUp() {
    CancelInvoke();
    isRewardClicked = false;
    if (Animator* arrow = xRewardAnimator.Get())
        arrow->speed = 1;
    if (xTxt)
        xTxt->gameObject().SetActive(false);
    Interactable(getxButton, true);
    Interactable(noTnxBtn, true);
    ShowButton(getxButton, true);
    ShowButton(noTnxBtn, false);
    ShowButton(nextBtn, false);
    isCoinCollect = true;

    LevelControl& levels = Levels();
    if (AdvancesLevel()) {
        isLevelPlused = false;
        SetActive(indicatorNormalMode, true);
        SetActive(indicatorFallMode, false);
        SetActive(xWithArrow, true);
        if (levels.isFamous) {
            SetText(lvlCompletedTxt, FamousTitle());
            SetActive(lvlIndicator, false);
            // Main and fall stages share one index range: famous level 1 is saved as 0 from the
            // main mode and as 6 from the fall mode.
            SaveFamousComplete(InFallMode() ? levels.famousLevel + 5 : levels.famousLevel - 1);
        } else {
            // A famous win hid the strip; an ordinary level has it again.
            SetActive(lvlIndicator, true);
            // The counter has not advanced yet and is zero-based. At 6 the title says 7, the level
            // just won, and the strip marks 8 as the current one.
            UpdateLvlIndicator(LevelControl::level + 2);
            SetText(lvlCompletedTxt, LevelTitle(LevelControl::level + 1));
        }
        // Under the interleaving test both extra stars are drawn regardless, while GetStarCount
        // still goes by the in-game ones.
        bool allStars = Interleaving();
        SetActive(star1, allStars || Shown(star1GP));
        SetActive(star2, allStars || Shown(star2GP));
    } else {
        SetActive(indicatorNormalMode, false);
        SetActive(indicatorFallMode, true);
        SetText(lvlFallCompletedTxt, levels.isFamous ? FamousTitle() : LevelTitle(levels.fallModeLvl));
        if (levels.isFamous)
            SaveFamousComplete(levels.famousLevel + 5);
        SetActive(star1, true);
        SetActive(star2, true);
    }

    score = GetScore();
    // From here on `coin` is the base that the multiplier, the count-up and the payment all use,
    // so any doubling has to be applied before CountUp starts.
    coin = score;
    bool doubled = DoubleRewardControl::Instance()->isActive;
    if (doubled)
        coin *= 2;
    SetActive(x2RewardObj, doubled);
    countUp = StartRoutine(CountUp(coin));
    if (Constants::ABTest::IsLEADERBOARD())
        LeaderBoardControl::Instance()->AddStars(doubled ? 2 * GetStarCount() : GetStarCount());
    Invoke("EnableNoTnx", enableNoTnxSeconds);
}

void LevelCompletePanel::SaveFamousComplete(int index) const {
    if (famousSaveComplete)
        famousSaveComplete(index);
}

// Fall stages pay a flat amount. A main level pays per star: difficulty value 2 with three stars
// gives (5 * 2 + 5) * 3 = 45.
int LevelCompletePanel::GetScore() const {
    LevelControl& levels = Levels();
    if (InFallMode()) {
        if (levels.isFamous)
            return 50;
        if (Interleaving())
            return 45;
        return 100;
    }
    if (levels.isBonusLvl)
        return CoinCreator::Instance()->createdCoinCount + MIN_COIN;
    int perStar = 5 * static_cast<int>(levels.currentLevelDifficult) + 5;
    return perStar * GetStarCount();
}

// Finishing is worth one star by itself, so the result lies between 1 and 3.
int LevelCompletePanel::GetStarCount() const {
    return 1 + (Shown(star1GP) ? 1 : 0) + (Shown(star2GP) ? 1 : 0);
}

void LevelCompletePanel::UpdateLvlIndicator(int level) {
    const LevelControl& levels = Levels();
    // Position of the level in its group of five. Level 8 gives k = 2, so the slots read 6 to 10
    // with the third one current. Adding 5 before the second remainder keeps k from going negative
    // when level - 1 is.
    int k = ((level - 1) % 5 + 5) % 5;
    for (size_t i = 0; i < lvlIndicatorImgs_lvlCmp.size(); ++i) {
        int slot = static_cast<int>(i);
        if (i < lvlIndicatorTxts_lvlCmp.size())
            SetText(lvlIndicatorTxts_lvlCmp[i], std::to_string(level - k + slot));
        if (Image* image = lvlIndicatorImgs_lvlCmp[i].Get())
            image->color = slot < k    ? levels.completeColor
                           : slot == k ? levels.currentColor
                                       : levels.inactiveColor;
    }
}

// The value kept here is the multiplier DynamicRewardComplete pays. With 45 coins, a 3 shows
// "+135".
void LevelCompletePanel::XChanged(int value) {
    lastX = value;
    SetText(getXTxt, "+" + std::to_string(value * coin));
    SetText(claimXTxt, "领取" + std::to_string(value) + "倍");
}

// The delayed offer is dropped once the video has been chosen.
void LevelCompletePanel::EnableNoTnx() {
    if (!isRewardClicked)
        ShowButton(noTnxBtn, true);
}

// The level advances when the video starts, not when it ends, so closing it early does not lose
// the progress. If no video starts, the panel stays as it was and can be clicked again.
void LevelCompletePanel::OnClickXButton() {
    Handle<LevelCompletePanel> self(this);
    bool started = AdManager::Instance()->ShowRewarded(
        [self] {
            if (LevelCompletePanel* panel = self.Get())
                panel->DynamicRewardComplete();
        },
        InFallMode() ? "lvlCompMultipleFALL" : "lvlCompMultipleMain");
    if (!started)
        return;
    if (AdvancesLevel() && !isLevelPlused)
        Levels().LevelNumberNext();
    isLevelPlused = true;
    Interactable(getxButton, false);
    // Stops the arrow so that the multiplier stays at the chosen value.
    if (Animator* arrow = xRewardAnimator.Get())
        arrow->speed = 0;
    // Brings up the next button even if the reward callback never comes.
    Invoke("ButtonsActive", BUTTONS_ACTIVE_DELAY);
    isRewardClicked = true;
}

// Runs when the video grants its reward. The delayed button switch is cancelled because it is done
// here at once.
void LevelCompletePanel::DynamicRewardComplete() {
    CancelInvoke("ButtonsActive");
    ButtonsActive();
    if (Text* badge = xTxt.Get()) {
        badge->SetText(std::to_string(lastX) + "x");
        badge->gameObject().SetActive(true);
    }
    if (Animator* badgeAnimator = xTxtAnimator.Get())
        badgeAnimator->Play("play");
    // The count-up must not overwrite the multiplied reward.
    StopRoutine(countUp);
    SetText(coinTxt, std::to_string(coin * lastX));
    // The counter advanced when the video started; the reward shown now is saved at once.
    CollectCoin(lastX);
    CoinControl::Instance()->SaveCoin();
    // The coins are already credited; the flight is only for show and is skipped if the panel is
    // inactive.
    if (coinTxt && gameObject().activeInHierarchy())
        StartRoutine(CoinFlight(&coinTxt->gameObject()));
}

void LevelCompletePanel::ButtonsActive() {
    ShowButton(getxButton, false);
    ShowButton(noTnxBtn, false);
    ShowButton(nextBtn, true);
}

// Pays only on the first call of a showing. After a rewarded video, the next button's
// CollectCoin(1) therefore does nothing.
void LevelCompletePanel::CollectCoin(int multiplier) {
    if (!isCoinCollect)
        return;
    isCoinCollect = false;
    CoinControl::Instance()->AddCoin(multiplier * coin, true);
}

void LevelCompletePanel::OnClickNoThanksButton() {
    // The tag is chosen first, so it names the mode just finished even if moving on changes it.
    const char* tag = InFallMode() ? "NoTnx lvlcompFall" : "NoTnx lvlcompMain";
    // Paid before the next level is started, which saves it with the level counter.
    CollectCoin(1);
    GameController::Instance()->OnNextClicked();
    isLevelPlused = true;
    AdManager::Instance()->ShowInterstitial(tag);
}

void LevelCompletePanel::OnClickNextButton() {
    const char* tag = InFallMode() ? "Next lvlcompFall" : "Next lvlcompMain";
    // A video closed early still pays the plain reward; the counter advanced when it started.
    CollectCoin(1);
    CoinControl::Instance()->SaveCoin();
    GameController::Instance()->ShowRank();
    AdManager::Instance()->ShowInterstitial(tag);
}

// Does not call CollectCoin and leaves the level flag alone.
void LevelCompletePanel::OnClickRetryButton() {
    CameraControl::Instance()->Restart();
    GameController::Instance()->Restart();
    AdManager::Instance()->ShowInterstitial("Retry");
}

// Leaving for home still counts the win, unless another button has already advanced the counter.
void LevelCompletePanel::OnHomeClicked() {
    if (!AdvancesLevel() || isLevelPlused || !gameObject().activeInHierarchy())
        return;
    Levels().LevelNumberNext();
    isLevelPlused = true;
}

Routine LevelCompletePanel::CountUp(int target) {
    SetText(coinTxt, "0");
    // The decline button shows the full amount at once; only the coin text counts up.
    SetText(noTnxBtnTxt, "领取" + std::to_string(target));
    co_await WaitSeconds(COUNT_UP_DELAY);
    float t = 0;
    do {
        t += DELAYTIME;
        // Capped at 1 so the last step shows exactly the target. For 45 coins, t = 0.5 shows 22.
        float shown = t < 1 ? t : 1;
        SetText(coinTxt, std::to_string(static_cast<int>(static_cast<float>(target) * shown)));
        co_await WaitSeconds(DELAYTIME);
    } while (t < 1);
}

Routine LevelCompletePanel::CoinFlight(Handle<SceneObject> from) {
    co_await WaitSeconds(COIN_FLIGHT_DELAY);
    int n = Random::Range(5, 10);
    for (int i = 0; i < n; ++i) {
        // Looked up anew for each coin, because the source may disappear during a wait; the
        // routine then ends.
        SceneObject* origin = from.Get();
        if (!origin)
            co_return;
        Vector2 at = CoinImage::ScreenPosition(*origin);
        at.x += static_cast<float>(Random::Range(50, 100));
        // A null from the pool just skips this coin, and the rest still fly.
        if (SceneObject* image = PoolerManager::Instance()->GetCoinImage({at.x, at.y, 0}, Vector3::Zero()))
            if (CoinImage* flying = image->GetComponent<CoinImage>())
                flying->SetCoinRootTrans(coinRootImageTrans.Get());
        co_await WaitSeconds(DELAYTIME);
    }
}

} // namespace spanfall
