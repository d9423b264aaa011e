/*
 * Switches screens by setting groups of objects active or inactive. The methods for the larger
 * screens first hide the screens they replace, then show their own. The two play screens also
 * clear what a loss left up, decide from the level number and the test cohort which buttons,
 * offers and lessons appear, and run the optional hooks. Introductions start from the build-mode
 * play screen and are guarded by stored preferences, so a finished one does not come back. The
 * shop works as a bracket: opening it saves the panel and status that closing it restores.
 */
#include "game/presentation/ViewControl.h"

#include "engine/platform/PrefsStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetHandles.h"
#include "game/construction/BeamBtnsHandle.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/core/Constants.h"
#include "game/economy/DailyRewardControl.h"
#include "game/economy/DoubleRewardControl.h"
#include "game/levels/LevelControl.h"
#include "game/meta/LeaderBoardControl.h"
#include "game/presentation/Tutorial.h"
#include "game/presentation/VisualControl.h"
#include "game/services/PublisherServices.h"

namespace spanfall {

namespace {
using ABTest = Constants::ABTest;
using GameData = Constants::GameData;

void Set(const Handle<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get())
        o->SetActive(active);
}
int LevelNumber() {
    return LevelControl::GetLevelNumber();
}
bool OnFamousLevel() {
    return LevelControl::Instance()->isFamous;
}
/// Starts the hand's tap on the introduced button (the iron kind, or the super-beam counter
/// `at`) once the play screen just shown has been laid out, so that it knows where the
/// button stands.
Routine TapOnceLaidOut(Handle<Tutorial> hand, Handle<BeamBtnsHandle> kinds, Handle<SceneObject> at) {
    // The screen was activated in this same frame, so positions are read one frame later, when the
    // layout has placed the widgets.
    co_await NextFrame();
    Vector3 pos;
    if (kinds)
        pos = kinds->GetIronBeamPos();
    else if (at) {
        Vector2 c = RectTransform::Of(*at).screenRect().center();
        pos = {c.x, c.y, 0};
    }
    // Tested after the wait, since the hand may have gone away during the frame in between.
    if (hand)
        hand->IntroIronBeam(pos);
}

/// The first of the stage's own beams, where the fall-mode lesson shows a double tap.
BridgeBeam* FirstStandingBeam() {
    // Beams that are gone or inactive are passed over. The result is null when none is left
    // standing, and the caller then leaves the lesson out.
    for (auto& beam : DrawControl::Instance()->initialBeams)
        if (beam && beam->gameObject().activeInHierarchy())
            return beam.Get();
    return nullptr;
}
} // namespace

void ViewControl::Start() {
    // The services may become ready long after Start, so the callback holds a handle instead of
    // `this` and does nothing if the view no longer exists by then.
    Handle<ViewControl> self(this);
    PublisherServices::WhenServicesReady([self] {
        if (ViewControl* view = self.Get())
            view->VSInited();
    });
}

void ViewControl::VSInited() {
    if (ABTest::Is5MAIN_5FALL())
        Set(fallModeBtnMain, false);
}

void ViewControl::ShowMainView() {
    Set(mainView, true);
    if (Tutorial* hand = tutorialOnLevel.Get())
        hand->Hide();
    for (auto* off : {&gamePlayView, &completeView, &failView, &confetti, &rankView, &fallModePlayView,
                      &fallModeStageSelectionView, &bonusLvlUnlock})
        Set(*off, false);
    DoubleRewardControl::Instance()->TryShowBtn();
    if (checkItemAvailable)
        checkItemAvailable();
}

bool ViewControl::IsMainViewShown() const {
    return Shown(mainView);
}

void ViewControl::ShowGameplayView(bool showLevelTxt) {
    int n = LevelNumber();
    isShowed = true;
    Set(mainView, false);
    Set(gamePlayView, true);
    // The reset question is among these, so one left open does not reappear with the play screen.
    for (auto* off : {&completeView, &confetti, &rankView, &fallModePlayView, &cancelBtn, &resetConfirmView})
        Set(*off, false);
    EndLoss();
    // The beam kinds can be chosen from level 4 on, the super beams below from level 11 on.
    Set(beamSelectionBtn, n > 3);
    UndoBtnActive(true);
    if (playBtn)
        playBtn->gameObject().SetActive(true);
    Set(superBeams, n > 10);
    StartIntroductions(n);
    // Off below its levels too: an offer left from another level is no longer its moment.
    Set(bonusLvlUnlock, ABTest::IsBONUSLVL_RV() && n > 5 && n % 5 == 0);
    if (ABTest::IsLEADERBOARD() && n > 4)
        Set(leaderboardBtnGP, true);
    DoubleRewardControl::Instance()->TryShowBtn();
    DoubleRewardControl::Instance()->TryShowPlayBtn(false);
    if (famousTryToShowPopup)
        famousTryToShowPopup();
    // Without the level text the call only brings the screen back: the daily gift, level title,
    // hand lesson, leaderboard, mode alert and item check below are left out.
    if (!showLevelTxt)
        return;
    AfterShowDailyReward();
    LevelControl::Instance()->ShowDifficultAndLevel();
    HideSkipStageView();
    if (Tutorial* hand = tutorialOnLevel.Get())
        hand->LevelStarted(LevelControl::Instance()->currentLevel.Get());
    // The bonus offer was switched above: n > 5 and n % 5 == 0 first holds at level 10, then at 15
    // and 20. While it covers the screen the leaderboard stays away.
    if (!Shown(bonusLvlUnlock))
        LeaderBoardControl::Instance()->UpdateAndShow();
    // True at levels 16, 26, 36 and so on: for 16, (16 - 6) % 10 is 0. Level 6 itself is excluded
    // by n > 6.
    if (ABTest::Is5MAIN_5FALL() && !OnFamousLevel() && n > 6 && (n - 6) % 10 == 0)
        VisualControl::Instance()->ShowModeAlert();
    if (checkItemAvailable)
        checkItemAvailable();
}

void ViewControl::AfterShowDailyReward() {
    if (LevelNumber() == 6)
        DailyRewardControl::Instance()->InitDayOneForce();
}

void ViewControl::StartIntroductions(int n) {
    if (n == 1) {
        if (PrefsStore::GetInt(GameData::TUTORIAL_FINISHED_KEY, 0) == 0) {
            Set(tutorialView, true);
            // Stays TUTORIAL until TutorialPanel::Skip sets PLAYING, which the last page reaches
            // too. That method also stores the finished mark, so leaving the pages early shows
            // them again next time.
            GameStatus::status = Status::TUTORIAL;
        }
        return;
    }
    Tutorial* hand = tutorialOnLevel.Get();
    if (n == 4 && PrefsStore::GetInt(GameData::BEAMINTRO, 0) == 0) {
        if (hand && beamSelectionBtn)
            StartRoutine(TapOnceLaidOut(hand, beamSelectionBtn->GetComponent<BeamBtnsHandle>(), {}));
        Set(ironBeamIntro, true);
        // Marked as soon as the introduction starts, not when it ends, so replaying level 4 does
        // not start it again.
        PrefsStore::SetInt(GameData::BEAMINTRO, 1);
        return;
    }
    // The interleaving cohort meets the super beam at level 16, everyone else at level 11 and
    // there only off the famous levels.
    bool superLevel = ABTest::Is5MAIN_5FALL() ? n == 16 : (n == 11 && !OnFamousLevel());
    if (superLevel && PrefsStore::GetInt(GameData::BEAMINTR_1, 0) == 0) {
        Set(superBeamIntro, true);
        if (hand && superBeamsPos)
            StartRoutine(TapOnceLaidOut(hand, {}, superBeamsPos));
        PrefsStore::SetInt(GameData::BEAMINTR_1, 1);
    }
}

void ViewControl::ShowFallModeView(bool isFromRestart) {
    isShowed = true;
    for (auto* off :
         {&gamePlayView, &confetti, &completeView, &mainView, &fallModeStageSelectionView, &bonusLvlUnlock})
        Set(*off, false);
    EndLoss();
    Set(fallModePlayView, true);
    Set(rankView, false);
    int n = LevelNumber();
    // A restart skips the lesson, the mode alert and the famous-building invitation, so retrying a
    // stage does not repeat them.
    if (ABTest::Is5MAIN_5FALL() && !isFromRestart && !OnFamousLevel()) {
        // Holds at levels 11, 21, 31 and so on: for 21, (21 - 1) % 10 is 0. It holds at level 1 as
        // well, but there ShowModeAlert returns without showing anything.
        if ((n - 1) % 10 == 0) {
            if (Tutorial* hand = tutorialOnLevel.Get()) {
                BridgeBeam* first = FirstStandingBeam();
                // Set before FallModeIntro is called, because that call carries no position of its
                // own.
                hand->fallModeDeletePosition = first ? first->GetBeamPos() : Vector3{};
                if (first)
                    hand->FallModeIntro(false);
            }
            VisualControl::Instance()->ShowModeAlert();
        }
        if (famousTryToShowPopup)
            famousTryToShowPopup();
        HideSkipStageView();
    }
    if (ABTest::IsLEADERBOARD() && n > 4)
        Set(leaderboardBtnFALL, true);
    DoubleRewardControl::Instance()->TryShowPlayBtn(true);
    if (!isFromRestart && checkItemAvailable)
        checkItemAvailable();
}

void ViewControl::ShowFallModeSelection(bool) {
    for (auto* off : {&failView, &gamePlayView, &confetti, &completeView, &mainView, &rankView})
        Set(*off, false);
    Set(fallModeStageSelectionView, true);
    if (Tutorial* hand = tutorialOnLevel.Get())
        hand->Hide();
    GameStatus::status = Status::NONE;
}

void ViewControl::ShowBattleView() {
    Set(mainView, false);
    Set(fallModePlayView, false);
}

void ViewControl::ShowCompleteView() {
    for (auto* off : {&mainView, &gamePlayView, &failView, &fallModePlayView})
        Set(*off, false);
    Set(completeView, true);
    Set(confetti, true);
}

void ViewControl::ShowConfeti() {
    Set(confetti, true);
}

void ViewControl::ShowRankView() {
    for (auto* off : {&mainView, &gamePlayView, &completeView, &failView})
        Set(*off, false);
    Set(rankView, true);
}

void ViewControl::ShowFailView() {
    for (auto* off : {&mainView, &completeView, &confetti})
        Set(*off, false);
    Set(failView, true);
    if (hintAlert)
        hintAlert();
}

// Takes the five build controls away together. ResetView is the counterpart that brings them back,
// the beam buttons only above level 3.
void ViewControl::GoView() {
    Set(beamSelectionBtn, false);
    UndoBtnActive(false);
    if (playBtn)
        playBtn->gameObject().SetActive(false);
    Set(hintButton, false);
    Set(shopBtnInGPPanel, false);
}

void ViewControl::ResetView() {
    Set(cancelBtn, false);
    Set(beamSelectionBtn, LevelNumber() > 3);
    UndoBtnActive(true);
    if (playBtn)
        playBtn->gameObject().SetActive(true);
    Set(hintButton, true);
    Set(shopBtnInGPPanel, true);
}

void ViewControl::NextView() {
    Set(cancelBtn, false);
    Set(beamSelectionBtn, LevelNumber() > 3);
    UndoBtnActive(true);
    // Unlike in ResetView, the undo button comes back visible but not clickable, until
    // ChangeUndoBtnInteractable(true) is called.
    ChangeUndoBtnInteractable(false);
    if (playBtn)
        playBtn->gameObject().SetActive(true);
    Set(shopBtnInGPPanel, true);
}

void ViewControl::UndoBtnActive(bool value) {
    if (undoBtn)
        undoBtn->gameObject().SetActive(value);
}

void ViewControl::ChangeUndoBtnInteractable(bool value) {
    if (undoBtn)
        undoBtn->interactable = value;
}

void ViewControl::HideCancelButton() {
    Set(cancelBtn, false);
}

void ViewControl::ShowSkipStageView() {
    // Only the offer of the current mode is shown, while HideSkipStageView clears both, so a
    // change of mode in between leaves neither behind.
    Set(GameStatus::ISMAINMODE() ? skipStageView : skipStageViewFall, true);
}

void ViewControl::EndLoss() {
    Set(failView, false);
    HideSkipStageView();
}

void ViewControl::HideSkipStageView() {
    Set(skipStageView, false);
    Set(skipStageViewFall, false);
}

void ViewControl::HideLevelsPanel() {
    Set(levelsPanelView, false);
}

bool ViewControl::IsBonusOfferShown() const {
    return Shown(bonusLvlUnlock);
}

void ViewControl::ShowLevelsPanel() {
    Set(levelsPanelView, true);
}

void ViewControl::ShowFamousLevelsPanel() {
    Set(completeView, false);
    Set(famousLevelsPanel, true);
    if (famousShowPanel)
        famousShowPanel();
}

void ViewControl::HideFamousLevelsPanel() {
    Set(famousLevelsPanel, false);
}

void ViewControl::ShowFallModeBtn(bool haveUnlockedFallLvl) {
    // In fall mode, or in the interleaving cohort, neither branch applies off the famous levels
    // and the button keeps its present state.
    if (OnFamousLevel())
        Set(fallModeBtn, false);
    else if (GameStatus::ISMAINMODE() && !ABTest::Is5MAIN_5FALL())
        Set(fallModeBtn, haveUnlockedFallLvl);
}

void ViewControl::OnScreenTouched() {
    // A one-shot latch: both play screens set isShowed, the first touch clears it, and later
    // touches return here until a play screen is shown again.
    if (!isShowed)
        return;
    isShowed = false;
    for (auto& object : hideGroupOnGP)
        Set(object, false);
}

void ViewControl::ShowDrawIntro() {
    Set(drawIntro, true);
}

void ViewControl::ShowFallModeWithRV() {
    Set(fallUnlockRVView, true);
}

void ViewControl::ShopViewEnable() {
    // The first of these found showing is remembered and hidden, as ShopViewDisable brings back a
    // single panel.
    for (auto* candidate : {&mainView, &gamePlayView, &fallModePlayView, &completeView})
        if (Shown(*candidate)) {
            lastActivePanel = *candidate;
            break;
        }
    Set(lastActivePanel, false);
    Set(shopView, true);
    Set(mainCamera, false);
    Set(shopCamera, true);
    // Saved before it is overwritten. Each opening needs its own closing: a second call in between
    // would save SHOP as the status to return to.
    lastStatus = GameStatus::status;
    GameStatus::status = Status::SHOP;
    Time::SetTimeScale(0);
}

bool ViewControl::CloseQuestion() {
    SceneObject* question = resetConfirmView.Get();
    // Asks about the whole hierarchy, so a question whose play screen is hidden does not count as
    // open and the caller gets false.
    if (!question || !question->activeInHierarchy())
        return false;
    question->SetActive(false);
    return true;
}

void ViewControl::ShopViewDisable() {
    Set(lastActivePanel, true);
    Set(shopView, false);
    Set(mainCamera, true);
    Set(shopCamera, false);
    GameStatus::status = lastStatus;
    Time::SetTimeScale(1);
}

} // namespace spanfall
