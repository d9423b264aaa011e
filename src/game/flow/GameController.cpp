/*
 * Runs the flow of a level: choosing and loading it, the build phase, the run, the win or failure,
 * and the way to the next level or the menu. GameStatus is the shared state: status goes from NONE
 * to PLAYING, to RUNNING in Go, then to COMPLETE or GAMEOVER, while gameMode selects the main or
 * the fall branch. Delayed steps are scheduled by name, and leaving for the menu cancels them.
 * With interleaving on, blocks of fall levels are mixed into the main sequence; otherwise fall
 * mode is entered separately.
 */
#include "game/flow/GameController.h"

#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/time/Clock.h"
#include "game/construction/DrawControl.h"
#include "game/construction/PointsManager.h"
#include "game/construction/PoolerManager.h"
#include "game/construction/UndoControl.h"
#include "game/core/A.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/economy/CoinControl.h"
#include "game/economy/CoinCreator.h"
#include "game/levels/EndTimer.h"
#include "game/levels/LevelControl.h"
#include "game/meta/LeaderBoardControl.h"
#include "game/modes/BattleControl.h"
#include "game/modes/FallModeControl.h"
#include "game/modes/FallModeSelectionPanel.h"
#include "game/modes/FallModeUnlockPanel.h"
#include "game/presentation/CameraControl.h"
#include "game/presentation/LevelCompletePanel.h"
#include "game/presentation/LevelsPanel.h"
#include "game/presentation/SoundControl.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/VisualControl.h"
#include "game/services/AdManager.h"
#include "game/services/LevelProgressionSender.h"
#include "game/services/PublisherServices.h"

namespace spanfall {

namespace {
bool Interleaving() {
    return Constants::ABTest::Is5MAIN_5FALL();
}
LevelControl& Levels() {
    return *LevelControl::Instance();
}
bool OnBonusLevel() {
    return Levels().isBonusLvl;
}
bool OnFamousLevel() {
    return Levels().isFamous;
}
ViewControl& View() {
    return *ViewControl::Instance();
}
DrawControl& Drawing() {
    return *DrawControl::Instance();
}

/// Forgets the structure of the level before another one is set up.
void ClearStructure() {
    // The undo history is not touched here; callers that need it emptied clear it themselves.
    PointsManager::Instance()->Reset();
    PoolerManager::Instance()->DisableAll();
    Drawing().ClearBeams();
}
} // namespace

void GameController::Awake() {
    Time::SetTargetFrameRate(60);
    // These names are what Invoke is given later, so each string must match its registration
    // exactly.
    RegisterAction("Go", [this] { Go(); });
    RegisterAction("LevelCompleted", [this] { LevelCompleted(); });
    RegisterAction("CallFS", [this] { CallFS(); });
    RegisterAction("CallFSFail", [this] { CallFSFail(); });
    RegisterAction("CallApprater", [this] { CallApprater(); });
    // The services may become ready after this controller is gone, so the callback checks a
    // handle.
    Handle<GameController> self(this);
    PublisherServices::WhenServicesReady([self] {
        if (GameController* c = self.Get())
            c->OnInitFinished();
    });
}

void GameController::Start() {
    View().ShowMainView();
    InitLevel(false);
}

void GameController::OnInitFinished() {
    isInited = true;
    LevelProgressionSender::VSInited();
    // Rebuilds only an untouched level behind the main menu. No prepared choice means InitLevel
    // has not run yet and will choose for itself; any status but NONE means play has begun and
    // must not be disturbed.
    if (!preparedChoice || GameStatus::status != Status::NONE || !View().IsMainViewShown())
        return;
    // Compares mode as well as number: level 12 is main level 12 without interleaving but fall
    // level 2 with it, so the prepared scene would be the wrong one.
    if (ChooseLevel(LevelControl::GetLevelNumber(), Interleaving()) == *preparedChoice)
        return;
    ClearStructure();
    UndoControl::Instance()->ClearAll(true);
    InitLevel(false);
}

// Maps the player's running level number to a mode and a level within that mode. Up to 10 the
// number is used as it is; beyond that, with interleaving, blocks of five alternate, starting with
// fall levels.
GameController::LevelChoice GameController::ChooseLevel(int n, bool interleaving) {
    if (interleaving && n > 10) {
        // Counts blocks of five from zero: 11 to 15 are block 2, 16 to 20 block 3. Odd blocks are
        // main levels, even ones fall levels.
        int b = (n - 1) / 5;
        // Takes off the fall blocks already passed, so main numbering goes on without a gap: 16
        // gives 16 - 5 = 11, and 26 gives 26 - 10 = 16.
        if (b % 2 == 1)
            return {false, n - 5 * ((b - 1) / 2)};
        // Takes off the main levels passed: 11 gives 11 - 5 - 5 = 1, and 21 gives 21 - 10 - 5 = 6,
        // right after fall level 5 at 15.
        return {true, n - 5 * ((n - 1) / 10) - 5};
    }
    return {false, n};
}

void GameController::InitLevel(bool fromNext) {
    LevelChoice choice = ChooseLevel(LevelControl::GetLevelNumber(), Interleaving());
    // Remembered so that OnInitFinished can tell whether the choice has changed since.
    preparedChoice = choice;
    if (choice.fallMode) {
        GameStatus::gameMode = GameMode::FALLMODE;
        // fromNext becomes withGo: a fall level reached by "next" starts by itself, one prepared
        // behind the menu waits for OnGameStarted. This branch clears the old structure; the main
        // branch relies on its caller for that.
        FallModeInit(choice.level, fromNext, false);
    } else {
        GameStatus::gameMode = GameMode::NORMAL;
        Levels().Init(choice.level);
    }
    // Every way into a level passes here: "next", a skip, home then start, a new launch.
    Levels().UpdateLvlIndicator();
    LeaderBoardControl::Instance()->TryShowUnlocked();
}

void GameController::FallModeInit(int level, bool withGo, bool isFamous) {
    GameStatus::gameMode = GameMode::FALLMODE;
    ClearStructure();
    if (isFamous)
        Levels().InitFallModeFamous(level);
    else
        Levels().InitFallMode(level);
    // The level is loaded now but released only after the delay; until then the status is whatever
    // the caller sets.
    if (withGo)
        Invoke("Go", GO_DELAY);
    LevelProgressionSender::FallLevelStarted(level);
}

void GameController::InitLevelFromBtn(int levelNumber, bool isMain) {
    if (isMain) {
        GameStatus::gameMode = GameMode::NORMAL;
        ClearStructure();
        UndoControl::Instance()->ClearAll(true);
        // The store gets one less than the button's number, so button 7 saves 6, while Init takes
        // the 7 itself.
        LevelControl::SaveLevel(levelNumber - 1);
        Levels().Init(levelNumber);
        Levels().UpdateLvlIndicator();
        OnGameStarted();
    } else {
        GameStatus::gameMode = GameMode::FALLMODE;
        ClearStructure();
        FallModeInit(levelNumber, true, false);
        View().ShowFallModeView(false);
    }
    View().HideLevelsPanel();
}

void GameController::InitFamousLevel(int levelNumber, bool isMain) {
    if (isMain) {
        GameStatus::gameMode = GameMode::NORMAL;
        ClearStructure();
        UndoControl::Instance()->ClearAll(true);
        // Does not save the number, so playing a famous level leaves the player's place in the
        // main sequence alone.
        Levels().InitFamous(levelNumber);
        OnGameStarted();
    } else {
        GameStatus::gameMode = GameMode::FALLMODE;
        ClearStructure();
        // Fall levels in the famous list are numbered after the first six, so button 7 loads
        // famous fall level 1.
        FallModeInit(levelNumber - 6, true, true);
        View().ShowFallModeView(false);
    }
    View().HideFamousLevelsPanel();
}

bool GameController::InBattle() {
    return BattleControl::Instance()->isBattle;
}

void GameController::StartGame() {
    if (InBattle())
        return;
    OnGameStarted();
}

void GameController::OnGameStarted() {
    LevelProgressionSender::LevelStarted(isInited);
    // Set before the fall branch, because Go moves the status on to RUNNING; the other way round
    // the run would be put back to PLAYING and LevelCompleted would ignore its end.
    GameStatus::status = Status::PLAYING;
    if (GameStatus::gameMode == GameMode::FALLMODE) {
        View().ShowFallModeView(false);
        // Fall levels have no build phase, so the run begins at once.
        Go();
    } else {
        View().ShowGameplayView(true);
    }
    View().ShowFallModeBtn(FallModeControl::Instance()->HaveUnlockedLvl());
    if (!Interleaving())
        GameStatus::gameMode = GameMode::NORMAL;
    else
        VisualControl::Instance()->ShowModeAlert();
}

void GameController::Go() {
    Drawing().Go();
    Levels().Go();
    // Only main levels have the rest: a bonus level drops coins and hides the countdown, any other
    // starts it, and the go action fires after that.
    if (GameStatus::gameMode == GameMode::NORMAL) {
        View().GoView();
        EndTimer* timer = endTimer.Get();
        if (OnBonusLevel()) {
            if (timer)
                timer->gameObject().SetActive(false);
            CoinCreator::Instance()->StartCreate();
        } else if (timer) {
            timer->gameObject().SetActive(true);
            timer->StartTimer(END_TIMER_SECONDS);
        } else {
            Log::Error("GameController: no end timer; the level cannot be won");
        }
        if (onGoAction)
            onGoAction();
        SoundControl::Instance()->Go();
    }
    GameStatus::status = Status::RUNNING;
}

void GameController::LevelCompleted() {
    // Lets one win through per run: a second call finds COMPLETE, and a delayed call that arrives
    // after a restart finds PLAYING.
    if (GameStatus::status != Status::RUNNING)
        return;
    CameraControl::Instance()->LevelCompleted();
    if (GameStatus::gameMode == GameMode::NORMAL && LevelControl::GetLevelNumber() == RATING_LEVEL_NUMBER)
        Invoke("CallApprater", CALL_APPRATER_DELAY);
    if (GameStatus::gameMode == GameMode::FALLMODE) {
        LevelProgressionSender::FallLevelCompleted();
        LevelsPanel::Instance()->UnlockFallLvl(Levels().GetFallLevelNumber() + 1);
    } else {
        LevelProgressionSender::LevelCompleted();
        // A famous level is not the one at the saved number, so it must not unlock that number's
        // successor.
        if (!OnFamousLevel())
            LevelsPanel::Instance()->SetLvlBtnUnlockByLvlNumber(LevelControl::GetLevelNumber() + 1);
    }
    View().ShowCompleteView();
    VisualControl::Instance()->ShowLevelEndVisual();
    A::Vibrate(A::Vib::Success);
    Invoke("CallFS", CALL_FS_DELAY);
    SoundControl::Instance()->WinSound();
    GameStatus::status = Status::COMPLETE;
}

// The meaning depends on the mode. In fall mode the collapse is the goal, so it counts as a win,
// in a battle or alone. In main mode it is a failure, except on a bonus level, which ends as
// completed whatever happens to the structure.
void GameController::GameOver() {
    if (GameStatus::gameMode == GameMode::FALLMODE) {
        if (InBattle()) {
            BattleControl::Instance()->OnFallComplete();
        } else {
            FallModeControl::Instance()->LevelCompleted();
            LevelCompleted();
        }
    } else if (GameStatus::status == Status::RUNNING) {
        // The status stays RUNNING during the delay, since LevelCompleted returns at once in any
        // other. The early return keeps the failure steps away from this win.
        if (OnBonusLevel()) {
            View().HideCancelButton();
            CoinCreator::Instance()->StopCreating();
            Invoke("LevelCompleted", BONUS_COMPLETE_DELAY);
            CoinCreator::Instance()->CoinsToRootCoinImage();
            return;
        }
        if (!OnFamousLevel())
            View().ShowSkipStageView();
        // Stopped so that the countdown does not run on to a win after the failure.
        if (EndTimer* timer = endTimer.Get())
            timer->StopTimer();
        View().ShowFailView();
        LevelProgressionSender::LevelFailed();
        GameStatus::status = Status::GAMEOVER;
    }
    Invoke("CallFSFail", CALL_FS_FAIL_DELAY);
}

void GameController::FailFallMode() {
    View().ShowFailView();
    LevelProgressionSender::FallLevelFailed();
    GameStatus::status = Status::GAMEOVER;
    // A skip advances the saved number, which matters here only when fall levels are part of the
    // main sequence.
    if (!OnFamousLevel() && Interleaving())
        View().ShowSkipStageView();
    Invoke("CallFSFail", CALL_FS_FAIL_DELAY);
}

void GameController::ResetToSetup() {
    // There is no build phase to go back to in fall mode: the scene is reset and the run starts
    // again after the delay. In main mode the player returns to building, with the status at
    // PLAYING.
    if (GameStatus::gameMode == GameMode::FALLMODE) {
        Drawing().ResetInFallMode();
        Levels().Reset();
        FallModeControl::Instance()->Reset();
        Invoke("Go", GO_DELAY);
        return;
    }
    if (OnBonusLevel())
        CoinCreator::Instance()->Reset();
    else if (EndTimer* timer = endTimer.Get())
        timer->StopTimer();
    Drawing().Reset();
    View().ResetView();
    Levels().Reset();
    GameStatus::status = Status::PLAYING;
}

void GameController::Restart() {
    if (InBattle())
        return;
    if (GameStatus::gameMode == GameMode::FALLMODE)
        View().ShowFallModeView(true);
    else
        View().ShowGameplayView(false);
    ResetToSetup();
}

void GameController::ResetWithFS() {
    Drawing().ClearDrewBeams();
    UndoControl::Instance()->ClearAll(false);
    AdManager::Instance()->ShowInterstitial("Reset");
}

void GameController::NextLevel() {
    // Asked before InitLevel loads another level, while the flag still describes the finished one.
    if (OnBonusLevel())
        CoinCreator::Instance()->Reset();
    ClearStructure();
    UndoControl::Instance()->ClearAll(true);
    // Loads whatever number is saved and does not advance it; callers that want progress call
    // LevelNumberNext first. It also sets gameMode, which the choice of view below reads.
    InitLevel(true);
    if (GameStatus::gameMode == GameMode::FALLMODE)
        View().ShowFallModeView(false);
    else
        View().ShowGameplayView(true);
    View().ShowFallModeBtn(FallModeControl::Instance()->HaveUnlockedLvl());
    View().NextView();
    GameStatus::status = Status::PLAYING;
    LevelProgressionSender::LevelStarted(isInited);
}

void GameController::OnNextClicked() {
    OnNextStarted();
}

void GameController::OnNextStarted() {
    // The reward just paid and the level counter it was paid for land together, so that a
    // kill can neither lose the reward nor pay it twice for a replayed level.
    PrefsStore::Transaction advance;
    CoinControl::Instance()->SaveCoin();
    // Separate fall mode has its own numbering, so winning there leaves the saved main number
    // alone.
    if (GameStatus::gameMode == GameMode::NORMAL || Interleaving())
        Levels().LevelNumberNext();
    // A refused commit is only logged: play goes on with the values in memory.
    if (!advance.Commit())
        Log::Error(
            "GameController: the store refused the reward and the next level; they live in memory only");
    ShowRank();
}

// Chooses what follows a win. A famous level returns to its list, the main sequence goes to the
// next level directly or by way of the rank view, and separate fall mode continues with its own
// next level.
void GameController::ShowRank() {
    if (OnFamousLevel()) {
        ShowFamousPanel();
        return;
    }
    if (GameStatus::gameMode == GameMode::NORMAL || Interleaving()) {
        if (Constants::ABTest::IsBONUSLVL_RV() && !Interleaving())
            if (FallModeUnlockPanel* offer = fallModeUnlockPanel.Get())
                offer->CheckAndShow();
        if (OnBonusLevel())
            CoinCreator::Instance()->Reset();
        if (Constants::ABTest::IsLEADERBOARD())
            NextLevel();
        else
            View().ShowRankView();
        return;
    }
    // After fall level 3 this asks for 4; if that one is still locked, the selection screen opens
    // instead.
    int next = Levels().GetFallLevelNumber() + 1;
    if (!FallModeSelectionPanel::IsUnlocked(next)) {
        FallModeSelectionView(false);
        return;
    }
    fallModeLvl = next;
    OnFallModeStarted();
}

void GameController::SkipLevel() {
    Handle<GameController> self(this);
    AdManager::Instance()->ShowRewarded(
        [self] {
            if (GameController* c = self.Get())
                c->RVCompleteSkip();
        },
        "skipLvl");
}

void GameController::RVCompleteSkip() {
    LevelProgressionSender::LevelCompleted();
    LevelProgressionSender::LevelSkip();
    // Has to come before NextLevel, which would otherwise load the skipped level again.
    Levels().LevelNumberNext();
    NextLevel();
}

void GameController::MainMenu() {
    if (InBattle()) {
        BattleControl::Instance()->BackToMenu();
        return;
    }
    // Drops pending delayed calls, such as Go, the interstitials or a bonus level's completion, so
    // that none scheduled by the level being left fires over the menu.
    CancelInvoke();
    if (OnFamousLevel()) {
        ShowFamousPanel();
        return;
    }
    // A win left for home still advances the level, once (the panel knows whether it did).
    if (LevelCompletePanel* panel = levelCompletePanel.Get())
        panel->OnHomeClicked();
    if (GameStatus::gameMode == GameMode::NORMAL) {
        // A level left in the build phase matches neither test and keeps its drawing. After a
        // reset the status is PLAYING, so the second test does not fire as well.
        if (GameStatus::status == Status::GAMEOVER || GameStatus::status == Status::RUNNING)
            ResetToSetup();
        if (GameStatus::status == Status::COMPLETE)
            NextLevel();
    } else if (Interleaving()) {
        if (GameStatus::status == Status::COMPLETE)
            NextLevel();
        else
            ResetToSetup();
    } else {
        // Leaving separate fall mode: the mode goes back to NORMAL and the saved main level is
        // prepared behind the menu again.
        GameStatus::gameMode = GameMode::NORMAL;
        PoolerManager::Instance()->DisableAll();
        Drawing().Reset();
        UndoControl::Instance()->ClearAll(false);
        InitLevel(false);
    }
    Levels().UpdateLvlIndicator();
    View().ShowMainView();
    // Set last, because NextLevel and ResetToSetup may have left PLAYING; OnInitFinished rebuilds
    // the menu's level only at NONE.
    GameStatus::status = Status::NONE;
}

void GameController::FallModeSelectionView(bool isFromButton) {
    CancelInvoke();
    View().ShowFallModeSelection(isFromButton);
}

void GameController::FallMode(int level) {
    fallModeLvl = level;
    OnFallModeStarted();
}

void GameController::OnFallModeStarted() {
    FallModeInit(fallModeLvl, true, false);
    View().ShowFallModeView(false);
}

void GameController::FallModeBackSelection() {
    CancelInvoke();
    if (OnFamousLevel()) {
        ShowFamousPanel();
    } else if (Interleaving()) {
        // With interleaving there is no selection to return to, so back means the main menu, which
        // sets the status itself.
        MainMenu();
        return;
    } else {
        FallModeSelectionView(false);
        PointsManager::Instance()->Reset();
        PoolerManager::Instance()->DisableAll();
        Levels().DisableLevel();
        FallModeControl::Instance()->Reset();
    }
    GameStatus::status = Status::NONE;
}

void GameController::ShowFamousPanel() {
    View().ShowFamousLevelsPanel();
    // Cleared so that ShowRank and MainMenu do not lead back here afterwards; NextLevel then
    // replaces the famous level with the one at the saved number.
    Levels().isFamous = false;
    NextLevel();
}

void GameController::ClassicMode() {
    GameStatus::gameMode = GameMode::NORMAL;
}

void GameController::SetGoAction(std::function<void()> action) {
    // Stays set after it has fired, so each main-mode Go runs it until ClearAction.
    onGoAction = std::move(action);
}

void GameController::ClearAction() {
    onGoAction = nullptr;
}

const char* GameController::CompleteInterstitialTag() {
    // Read when the delayed call fires, so the tag follows the mode at that moment, not the one in
    // which the level ended.
    return GameStatus::gameMode == GameMode::FALLMODE ? "onLvlCompFall" : "onLvlCompMain";
}

const char* GameController::FailInterstitialTag() {
    return GameStatus::gameMode == GameMode::FALLMODE ? "failedOnFall" : "failedOnMain";
}

void GameController::CallFS() {
    AdManager::Instance()->ShowInterstitial(CompleteInterstitialTag());
}

void GameController::CallFSFail() {
    AdManager::Instance()->ShowInterstitial(FailInterstitialTag());
}

void GameController::CallApprater() {
    PublisherServices::RequestRatingPrompt();
}

} // namespace spanfall
