/*
 * Drives a level from loading to its end by moving GameStatus through PLAYING, RUNNING and then
 * COMPLETE or GAMEOVER, with NONE for the menus. InitLevel picks a main level or a fall stage from
 * the saved number, Go sets it running, and LevelCompleted, GameOver or FailFallMode ends it. The
 * global game mode decides most branches, so it has to be set before Go or GameOver is called.
 * Delayed steps are scheduled by name through Invoke, and leaving for a menu cancels them.
 */
#include "game/core/GameController.h"

#include "engine/platform/Log.h"
#include "engine/time/Clock.h"
#include "game/core/A.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/levels/EndTimer.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/CameraControl.h"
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
} // namespace

void GameController::Awake() {
    Time::SetTargetFrameRate(60);
    // Invoke refers to these steps by the same strings, so a renamed action must be renamed in its
    // Invoke calls too.
    RegisterAction("Go", [this] { Go(); });
    RegisterAction("LevelCompleted", [this] { LevelCompleted(); });
    RegisterAction("CallFS", [this] { CallFS(); });
    RegisterAction("CallFSFail", [this] { CallFSFail(); });
    RegisterAction("CallApprater", [this] { CallApprater(); });
    // The callback may come after this controller is gone, so it holds a handle and checks it
    // instead of capturing a bare pointer.
    Handle<GameController> self(this);
    PublisherServices::WhenServicesReady([self] {
        if (GameController* c = self.Get())
            c->OnInitFinished();
    });
}

void GameController::Start() {
    Levels().UpdateLvlIndicator();
    InitLevel(false);
}

void GameController::OnInitFinished() {
    isInited = true;
}

GameController::LevelChoice GameController::ChooseLevel(int n, bool interleaving) {
    // Past level 10, b numbers the blocks of five: even ones are fall stages, odd ones main
    // levels, and each kind keeps its own unbroken numbering. Numbers 11 to 15 (b = 2) become fall
    // stages 1 to 5, 16 to 20 (b = 3) main levels 11 to 15, and 21 (b = 4) is 21 - 10 - 5 = fall
    // stage 6.
    if (interleaving && n > 10) {
        int b = (n - 1) / 5;
        if (b % 2 == 1)
            return {false, n - 5 * ((b - 1) / 2)};
        return {true, n - 5 * ((n - 1) / 10) - 5};
    }
    return {false, n};
}

void GameController::InitLevel(bool fromNext) {
    LevelChoice choice = ChooseLevel(LevelControl::GetLevelNumber(), Interleaving());
    // fromNext matters only to a fall stage, which then starts by itself after GO_DELAY; a main
    // level waits for the player's Go.
    if (choice.fallMode) {
        GameStatus::gameMode = GameMode::FALLMODE;
        FallModeInit(choice.level, fromNext, false);
    } else {
        GameStatus::gameMode = GameMode::NORMAL;
        Levels().Init(choice.level);
    }
}

void GameController::FallModeInit(int level, bool withGo, bool isFamous) {
    GameStatus::gameMode = GameMode::FALLMODE;
    if (isFamous)
        Levels().InitFallModeFamous(level);
    else
        Levels().InitFallMode(level);
    if (withGo)
        Invoke("Go", GO_DELAY);
}

void GameController::InitLevelFromBtn(int levelNumber, bool isMain) {
    if (isMain) {
        GameStatus::gameMode = GameMode::NORMAL;
        // The number stored is one below the level chosen: picking level 7 saves 6.
        LevelControl::SaveLevel(levelNumber - 1);
        Levels().Init(levelNumber);
        OnGameStarted();
    } else {
        GameStatus::gameMode = GameMode::FALLMODE;
        FallModeInit(levelNumber, true, false);
    }
}

void GameController::InitFamousLevel(int levelNumber, bool isMain) {
    if (isMain) {
        GameStatus::gameMode = GameMode::NORMAL;
        Levels().InitFamous(levelNumber);
        OnGameStarted();
    } else {
        GameStatus::gameMode = GameMode::FALLMODE;
        // The fall stages follow six main ones in the famous numbering, so number 7 loads fall
        // stage 1.
        FallModeInit(levelNumber - 6, true, true);
    }
}

void GameController::StartGame() {
    OnGameStarted();
}

void GameController::OnGameStarted() {
    // Set before Go, which moves the status on to RUNNING. The mode is put back to NORMAL only
    // after Go, because Go reads it to leave out the timer and the go action in a fall stage.
    GameStatus::status = Status::PLAYING;
    if (GameStatus::gameMode == GameMode::FALLMODE)
        Go();
    if (!Interleaving())
        GameStatus::gameMode = GameMode::NORMAL;
}

void GameController::Go() {
    Levels().Go();
    if (GameStatus::gameMode == GameMode::NORMAL) {
        EndTimer* timer = endTimer.Get();
        if (OnBonusLevel()) {
            if (timer)
                timer->gameObject().SetActive(false);
        } else if (timer) {
            timer->gameObject().SetActive(true);
            timer->StartTimer(END_TIMER_SECONDS);
        } else {
            Log::Error("GameController: no end timer; the level cannot be won");
        }
        // Runs while the status is not yet RUNNING, and again on every later Go in normal mode
        // until ClearAction removes it.
        if (onGoAction)
            onGoAction();
    }
    GameStatus::status = Status::RUNNING;
}

void GameController::LevelCompleted() {
    // Lets a run finish only once: a second call finds COMPLETE, and a delayed one arriving after
    // a loss or a reset finds GAMEOVER or PLAYING.
    if (GameStatus::status != Status::RUNNING)
        return;
    CameraControl::Instance()->LevelCompleted();
    if (GameStatus::gameMode == GameMode::NORMAL && LevelControl::GetLevelNumber() == RATING_LEVEL_NUMBER)
        Invoke("CallApprater", CALL_APPRATER_DELAY);
    A::Vibrate(A::Vib::Success);
    Invoke("CallFS", CALL_FS_DELAY);
    GameStatus::status = Status::COMPLETE;
}

void GameController::GameOver() {
    if (GameStatus::gameMode == GameMode::FALLMODE) {
        // In a fall stage the collapse is the goal, so it counts as a completion; FailFallMode is
        // the way such a stage is lost.
        LevelCompleted();
    } else if (GameStatus::status == Status::RUNNING) {
        if (OnBonusLevel()) {
            // The status stays RUNNING through the delay, since LevelCompleted ignores the call in
            // any other state.
            Invoke("LevelCompleted", BONUS_COMPLETE_DELAY);
            return;
        }
        if (EndTimer* timer = endTimer.Get())
            timer->StopTimer();
        GameStatus::status = Status::GAMEOVER;
    }
    Invoke("CallFSFail", CALL_FS_FAIL_DELAY);
}

void GameController::FailFallMode() {
    GameStatus::status = Status::GAMEOVER;
    Invoke("CallFSFail", CALL_FS_FAIL_DELAY);
}

void GameController::ResetToSetup() {
    // A fall stage has no building phase to return to, so it is reset and set going again after
    // GO_DELAY.
    if (GameStatus::gameMode == GameMode::FALLMODE) {
        Levels().Reset();
        Invoke("Go", GO_DELAY);
        return;
    }
    if (!OnBonusLevel())
        if (EndTimer* timer = endTimer.Get())
            timer->StopTimer();
    Levels().Reset();
    GameStatus::status = Status::PLAYING;
}

void GameController::Restart() {
    ResetToSetup();
}

void GameController::ResetWithFS() {
    Log::Info("interstitial requested: Reset");
}

void GameController::NextLevel() {
    // For a fall stage this only schedules Go, so PLAYING below holds until the delayed call makes
    // it RUNNING.
    InitLevel(true);
    GameStatus::status = Status::PLAYING;
}

void GameController::OnNextClicked() {
    OnNextStarted();
}

void GameController::OnNextStarted() {
    // Advanced before ShowRank, because NextLevel chooses what to load from the stored number.
    // With interleaving, fall stages count in that number as well.
    if (GameStatus::gameMode == GameMode::NORMAL || Interleaving())
        Levels().LevelNumberNext();
    ShowRank();
}

void GameController::ShowRank() {
    if (OnFamousLevel()) {
        ShowFamousPanel();
        return;
    }
    if (GameStatus::gameMode == GameMode::NORMAL || Interleaving()) {
        NextLevel();
        return;
    }
    // Reached only in fall mode without interleaving, which keeps a stage number of its own.
    fallModeLvl = Levels().GetFallLevelNumber() + 1;
    OnFallModeStarted();
}

void GameController::SkipLevel() {
    Handle<GameController> self(this);
    PublisherServices::PlayRewardedVideo(
        [self](bool watched) {
            // The level is skipped only if the video was watched and the controller still exists
            // when the answer comes.
            if (GameController* c = self.Get(); c && watched)
                c->RVCompleteSkip();
        },
        "skipLvl");
}

void GameController::RVCompleteSkip() {
    Levels().LevelNumberNext();
    NextLevel();
}

void GameController::MainMenu() {
    // Drops whatever the level being left had scheduled, such as a delayed Go or LevelCompleted.
    CancelInvoke();
    if (OnFamousLevel()) {
        ShowFamousPanel();
        return;
    }
    if (GameStatus::gameMode == GameMode::NORMAL) {
        // ResetToSetup leaves the status at PLAYING here, so the COMPLETE check below cannot also
        // fire after it.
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
        GameStatus::gameMode = GameMode::NORMAL;
        InitLevel(false);
    }
    Levels().UpdateLvlIndicator();
    // Comes last because NextLevel and ResetToSetup above can leave the status at PLAYING.
    GameStatus::status = Status::NONE;
}

void GameController::FallModeSelectionView(bool) {
    CancelInvoke();
    GameStatus::status = Status::NONE;
}

void GameController::FallMode(int level) {
    fallModeLvl = level;
    OnFallModeStarted();
}

void GameController::OnFallModeStarted() {
    FallModeInit(fallModeLvl, true, false);
}

void GameController::FallModeBackSelection() {
    CancelInvoke();
    if (OnFamousLevel()) {
        ShowFamousPanel();
    } else if (Interleaving()) {
        // MainMenu sets the final status itself, hence the early return.
        MainMenu();
        return;
    } else {
        FallModeSelectionView(false);
        Levels().DisableLevel();
    }
    // Overrides the PLAYING that ShowFamousPanel leaves behind through NextLevel.
    GameStatus::status = Status::NONE;
}

void GameController::ShowFamousPanel() {
    // NextLevel loads by the saved level number, so a famous building leads back into the main
    // sequence.
    Levels().isFamous = false;
    NextLevel();
}

void GameController::ClassicMode() {
    GameStatus::gameMode = GameMode::NORMAL;
}

void GameController::SetGoAction(std::function<void()> action) {
    onGoAction = std::move(action);
}

void GameController::ClearAction() {
    onGoAction = nullptr;
}

const char* GameController::CompleteInterstitialTag() {
    return GameStatus::gameMode == GameMode::FALLMODE ? "onLvlCompFall" : "onLvlCompMain";
}

const char* GameController::FailInterstitialTag() {
    return GameStatus::gameMode == GameMode::FALLMODE ? "failedOnFall" : "failedOnMain";
}

// The tag follows the game mode at the moment the delayed call runs, not when it was scheduled.
void GameController::CallFS() {
    Log::Info(std::string("interstitial requested: ") + CompleteInterstitialTag());
}

void GameController::CallFSFail() {
    Log::Info(std::string("interstitial requested: ") + FailInterstitialTag());
}

void GameController::CallApprater() {
    PublisherServices::RequestRatingPrompt();
}

} // namespace spanfall
