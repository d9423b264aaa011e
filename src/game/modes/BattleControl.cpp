/*
 * Runs a turn-based battle against a simulated opponent, steered by isBattle, decided and
 * isYourTurn. OnSearch picks the opponent and schedules StartGame, which loads the stage and gives
 * the player the first turn. A removal leads to OnBeamDeleted, which locks input and starts the
 * Timer routine; when that ends, TurnToggle passes the turn, and on the opponent's turn EnemyMove
 * and OnCameraPos choose and break a beam. OnFallComplete gives the verdict, with isYourTurn
 * telling who lost. Camera, video and delayed calls can arrive late, so their handlers check the
 * flags again.
 */
#include "game/modes/BattleControl.h"

#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"
#include "engine/ui/WidgetHandles.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/construction/InputController.h"
#include "game/core/Constants.h"
#include "game/economy/CoinControl.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/meta/ProfileControl.h"
#include "game/modes/OpponentNames.h"
#include "game/presentation/CameraControl.h"
#include "game/presentation/SoundControl.h"
#include "game/presentation/Tutorial.h"
#include "game/presentation/ViewControl.h"
#include "game/services/AdManager.h"
#include "game/services/LevelProgressionSender.h"
#include "game/services/PublisherServices.h"

namespace spanfall {

namespace {
using GameData = Constants::GameData;

/// The first of the stage's own beams still standing, where the lesson shows a double tap.
BridgeBeam* FirstStandingBeam() {
    // Broken or inactive beams are skipped because the lesson's hand must point at something the
    // player can still remove.
    for (auto& beam : DrawControl::Instance()->initialBeams)
        if (beam && beam->gameObject().activeInHierarchy() && !beam->IsBreaked())
            return beam.Get();
    return nullptr;
}
} // namespace

BattleControl::BattleControl() : randomNames(OpponentNames().begin(), OpponentNames().end()) {}

void BattleControl::Awake() {
    // Invoke and CancelInvoke refer to these actions by name, so the strings must match those used
    // in OnSearch, OnFallComplete and BackToMenu.
    RegisterAction("StartGame", [this] { StartGame(); });
    RegisterAction("ShowFS", [this] { ShowFS(); });
}

void BattleControl::Start() {
    // The services may become ready after this object is gone; the handle then yields null and the
    // callback does nothing.
    Handle<BattleControl> self(this);
    PublisherServices::WhenServicesReady([self] {
        if (BattleControl* battle = self.Get())
            battle->VSInited();
    });
}

void BattleControl::VSInited() {
    if (Constants::ABTest::IsPVP())
        SetShown(battleButton, true);
}

void BattleControl::SearchBattle() {
    OnSearch();
}

void BattleControl::OnSearch() {
    // BackToMenu does not switch the verdict panels off, and a rematch starts from one of them, so
    // a new search has to clear them before the play view is shown again.
    SetShown(winPanel, false);
    SetShown(losePanel, false);
    SetShown(playPanel, false);
    if (LevelControl::GetLevelNumber() < UNLOCK_LEVEL_NUMBER) {
        SetShown(unlockPanel, true);
        return;
    }
    SetShown(searchPanel, true);
    enemyName = randomNames[static_cast<size_t>(Random::Range(0, static_cast<int>(randomNames.size())))];
    ShowNames();
    CoinsChanged();
    isBattle = true;
    Invoke("StartGame", START_DELAY);
}

void BattleControl::ShowNames() {
    for (auto* t : {&enemyNameTxt, &enemyNameTxtStartPanel, &enemyNameTxtWinPanel, &enemyNameTxtLosePanel})
        SetText(*t, enemyName);
    std::string player = ProfileControl::GetPlayerName();
    Color colour = ProfileControl::Instance()->GetColor();
    for (auto* t :
         {&playerNameTxt, &playerNameTxtStartPanel, &playerNameTxtWinPanel, &playerNameTxtLosePanel}) {
        SetText(*t, player);
        if (Text* text = t->Get())
            text->color = colour;
    }
}

void BattleControl::StartGame() {
    if (!isBattle)
        return;
    // Only now: until the new stage stands, a load of the last one may still reach the water.
    decided = false;
    LevelProgressionSender::BattleLevelStarted(GetLevel());
    GameController::Instance()->FallMode(GetLevel());
    SetText(LevelControl::Instance()->fallLevelTxt, "对战" + std::to_string(GetLevel()));
    ViewControl::Instance()->ShowBattleView();
    LevelControl::Instance()->ShowLevelIndicator(false);
    // Starting from false makes the toggle below hand the opening move to the player.
    isYourTurn = false;
    TurnToggle();
    if (!deleteActionSet) {
        Handle<BattleControl> self(this);
        DrawControl::Instance()->SetDeleteAction([self] {
            if (BattleControl* battle = self.Get())
                battle->OnBeamDeleted();
        });
        deleteActionSet = true;
    }
    SetShown(searchPanel, false);
    SetShown(playPanel, true);
    SetShown(startPanel, true);
    // TurnToggle may just have shown this button, because deleteCount carries over from earlier
    // battles. Hiding it here keeps the opening turn free of swaps.
    SetShown(swapBtn, false);
    SetShown(timerObj, false);
    if (PrefsStore::GetInt(GameData::BattleINTRO, 0) == 0) {
        // Stored as soon as the lesson starts, so leaving the battle halfway does not bring it
        // back next time.
        PrefsStore::SetInt(GameData::BattleINTRO, 1);
        if (Tutorial* hand = tutorial.Get()) {
            // With no beam standing, the hand keeps the position it had and the introduction still
            // runs.
            if (BridgeBeam* first = FirstStandingBeam())
                hand->fallModeDeletePosition = first->GetBeamPos();
            hand->FallModeIntro(true);
        }
        SetShown(introView, true);
        isTutorial = true;
    }
}

void BattleControl::EnableInput(bool value) {
    InputController* input = inputController ? inputController.Get() : InputController::Instance();
    input->SetEnabled(value);
}

void BattleControl::TurnToggle() {
    isYourTurn = !isYourTurn;
    SetShown(yourTurnObj, isYourTurn);
    SetShown(enemiesTurnObj, !isYourTurn);
    // With one removal per turn in the first battle, the count is 2 when the player's second turn
    // begins and 4 at the third, so the swap first appears on the third.
    if (deleteCount > 2)
        SetShown(swapBtn, isYourTurn);
    EnableInput(isYourTurn);
    // Comes last, since the opponent's move relies on isYourTurn and the input lock being set
    // already.
    if (!isYourTurn)
        EnemyMove();
}

void BattleControl::EnemyMove() {
    BridgeBeam* beam = DrawControl::Instance()->GetUnBreakedBeam();
    // Kept in a member instead of the callback, so that OnCameraPos can check on arrival whether
    // the beam still exists.
    tempBeam = beam;
    if (!beam) {
        Log::Info("BattleControl: no intact beam left for the opponent");
        return;
    }
    Handle<BattleControl> self(this);
    CameraControl::Instance()->GoToBeamWithCallBack(beam->gameObject(), [self] {
        if (BattleControl* battle = self.Get())
            battle->OnCameraPos();
    });
}

void BattleControl::OnCameraPos() {
    // The flight may end after the player has left, after the verdict or in another turn; a beam
    // must not be broken then.
    if (!isBattle || decided || isYourTurn)
        return;
    BridgeBeam* beam = tempBeam.Get();
    // It may have broken under the load during the flight: the opponent picks again.
    if (!beam || beam->IsBreaked() || !beam->gameObject().activeInHierarchy()) {
        EnemyMove();
        return;
    }
    beam->ForceDestroy(false);
}

void BattleControl::OnBeamDeleted() {
    if (!isBattle || decided)
        return;
    if (isTutorial) {
        isTutorial = false;
        if (Tutorial* hand = tutorial.Get())
            hand->Hide();
        SetShown(introView, false);
    }
    ++deleteCount;
    EnableInput(false);
    // The removal was this turn's move: no swap until the turn comes back.
    SetShown(swapBtn, false);
    StopTimer();
    timerRoutine = StartRoutine(Timer());
}

// isYourTurn stays unchanged for the whole routine, so a load that lands meanwhile counts against
// the side whose removal started it. A load at rest costs about 3 seconds; one that keeps moving
// costs about 8, the last 5 in ten checks of 0.5.
Routine BattleControl::Timer() {
    SetShown(timerObj, true);
    SetText(timerTxt, std::to_string(WAIT_TIME));
    for (int left = WAIT_TIME - 1; left >= 0; --left) {
        co_await WaitSeconds(1);
        SetText(timerTxt, std::to_string(left));
    }
    // A load still falling was brought down by this turn's removal: the turn is not over
    // until it lands or comes to rest.
    for (float held = 0; held < SETTLE_WAIT_MAX && !LevelControl::Instance()->IsLevelStable();
         held += SETTLE_RECHECK)
        co_await WaitSeconds(SETTLE_RECHECK);
    SetShown(timerObj, false);
    // Cleared before the turn passes: if the opponent's removal followed at once, StopTimer in
    // OnBeamDeleted would otherwise try to stop the routine that is still executing here.
    timerRoutine = 0;
    TurnToggle();
}

void BattleControl::StopTimer() {
    if (timerRoutine != 0)
        StopRoutine(timerRoutine);
    timerRoutine = 0;
    SetShown(timerObj, false);
}

void BattleControl::OnFallComplete() {
    if (!isBattle || decided)
        return;
    decided = true;
    // Without this the pending countdown would still pass the turn behind the verdict panel.
    StopTimer();
    EnableInput(false);
    SetShown(swapBtn, false);
    if (isYourTurn) {
        AdManager::Instance()->ShowInterstitial("battleLose");
        SetShown(losePanel, true);
        LevelProgressionSender::BattleLevelFailed(GetLevel());
        return;
    }
    Invoke("ShowFS", SHOW_FS_DELAY);
    SoundControl::Instance()->WinSound();
    ViewControl::Instance()->ShowConfeti();
    SetShown(winPanel, true);
    LevelProgressionSender::BattleLevelCompleted(GetLevel());
    // Comes after the report above, which reads the stored number and must name the battle just
    // won. A loss does not get here, so the same stage is played again.
    NextLevel();
}

void BattleControl::ShowFS() {
    AdManager::Instance()->ShowInterstitial("battleWin");
}

void BattleControl::NextLevel() {
    PrefsStore::SetInt(GameData::BATTLE_LEVEL, GetLevel() + 1);
}

int BattleControl::GetLevel() {
    int level = PrefsStore::GetInt(GameData::BATTLE_LEVEL, 1);
    if (level < 1) {
        Log::Warning("BattleControl: stored battle number " + std::to_string(level) +
                     " is below 1; battle 1 is played");
        // The bad value itself stays in the store until a win writes 2 over it.
        return 1;
    }
    return level;
}

void BattleControl::OnClickSwap() {
    if (!CanSwap())
        return;
    CoinControl* coins = CoinControl::Instance();
    if (coins->IsCanBuy(SWAP_COST)) {
        // CanSwap has just passed, so the swap cannot be refused here and the coins are not taken
        // for nothing.
        DoSwap();
        coins->Buy(SWAP_COST);
        CoinsChanged();
        return;
    }
    Handle<BattleControl> self(this);
    AdManager::Instance()->ShowRewarded(
        [self] {
            if (BattleControl* battle = self.Get())
                battle->DoSwap();
        },
        "swap");
}

bool BattleControl::CanSwap() const {
    return isBattle && !decided && isYourTurn && !IsCountingDown();
}

void BattleControl::DoSwap() {
    // Asked again because the reward callback arrives later, when the battle may be decided or the
    // turn gone.
    if (!CanSwap())
        return;
    SetShown(swapVisual, true);
    TurnToggle();
}

void BattleControl::CoinsChanged() {
    bool canPay = CoinControl::Instance()->IsCanBuy(SWAP_COST);
    SetShown(costBg, canPay);
    SetShown(rvBg, !canPay);
}

void BattleControl::BackToMenu() {
    StopTimer();
    // A search left within START_DELAY would otherwise still start its battle over the menu.
    CancelInvoke("StartGame");
    // First, so that the game controller's home does not lead back here.
    isBattle = false;
    GameController::Instance()->NextLevel();
    GameController::Instance()->MainMenu();
    DrawControl::Instance()->ClearAction();
    // Goes with ClearAction: the callback is gone, so the next StartGame has to register it again.
    deleteActionSet = false;
    isTutorial = false;
    SetShown(introView, false);
    ViewControl::Instance()->ShowMainView();
    LevelControl::Instance()->ShowLevelIndicator(true);
    SetShown(searchPanel, false);
    SetShown(playPanel, false);
    // Leaving during a countdown or the opponent's turn would otherwise keep input locked outside
    // the battle.
    EnableInput(true);
}

} // namespace spanfall
