#pragma once

#include "engine/scene/Singleton.h"
#include "engine/time/Routine.h"

#include <string>
#include <vector>

namespace spanfall {

class BridgeBeam;
class InputController;
class Text;
class Tutorial;

/// A battle: a fall stage played in turns against a generated opponent. The player and the
/// opponent take turns removing a beam; after each removal a countdown of WAIT_TIME seconds
/// runs, then the turn passes. Whoever's turn it is when the load reaches a lose volume has
/// lost. The opponent removes a random intact beam once the camera has flown to it. Offered
/// to the "PVP" cohort from level number UNLOCK_LEVEL_NUMBER on; the battle number is stored
/// under "BATTLE_LEVEL" and is also the fall stage it is played on. Every widget field may
/// be unset (tests): an unset widget is simply not switched.
class BattleControl : public Singleton<BattleControl> {
public:
    static constexpr int WAIT_TIME = 3;
    static constexpr int SWAP_COST = 100;
    static constexpr int UNLOCK_LEVEL_NUMBER = 16;
    static constexpr float START_DELAY = 1;
    static constexpr float SHOW_FS_DELAY = 0.5f;
    /// After the countdown the turn waits while the load still moves, looking again every
    /// SETTLE_RECHECK seconds and passing at the latest SETTLE_WAIT_MAX seconds later.
    static constexpr float SETTLE_RECHECK = 0.5f;
    static constexpr float SETTLE_WAIT_MAX = 5;

    Handle<SceneObject> battleButton, searchPanel, playPanel, unlockPanel, startPanel, winPanel, losePanel,
        introView;
    Handle<Text> enemyNameTxt, enemyNameTxtStartPanel, enemyNameTxtWinPanel, enemyNameTxtLosePanel;
    Handle<Text> playerNameTxt, playerNameTxtStartPanel, playerNameTxtWinPanel, playerNameTxtLosePanel;
    Handle<Text> timerTxt, unlockCondTxt;
    Handle<SceneObject> timerObj, yourTurnObj, enemiesTurnObj;
    /// InputController::Instance() when unset.
    Handle<InputController> inputController;
    Handle<Tutorial> tutorial;
    Handle<SceneObject> swapBtn, costBg, rvBg, swapVisual;

    /// A battle is set up or running, from the search until BackToMenu.
    bool isBattle = false;
    bool isYourTurn = false;
    std::string enemyName;
    /// The battle introduction was started in this run.
    bool isTutorial = false;
    /// Removals by either side since the controller was created; never reset.
    int deleteCount = 0;
    std::vector<std::string> randomNames;
    /// The beam the opponent is about to remove.
    Handle<BridgeBeam> tempBeam;

    BattleControl();
    void Awake() override;
    /// Hands VSInited to the publisher's kit.
    void Start() override;
    /// Shows the battle button in the "PVP" cohort.
    void VSInited();

    void SearchBattle();
    /// Below UNLOCK_LEVEL_NUMBER only the unlock panel; otherwise the search, and the battle
    /// START_DELAY seconds later.
    void OnSearch();
    void StartGame();
    /// The other side's turn; the opponent's starts its camera flight to a random intact beam
    /// (none left: nothing happens and the turn stays).
    void TurnToggle();
    /// The camera has reached the opponent's beam: it is removed.
    void OnCameraPos();
    /// After every removal by either side: counts it and (re)starts the countdown.
    void OnBeamDeleted();
    /// The load has fallen: lost on the player's turn, won on the opponent's. Decides a
    /// battle once; what falls after the verdict changes nothing.
    void OnFallComplete();
    void ShowFS();
    /// The next battle is played on the next stage.
    void NextLevel();
    static int GetLevel();
    /// SWAP_COST coins when the player has them, else the "swap" video.
    void OnClickSwap();
    /// Passes the player's turn to the opponent without a removal. Only on the player's turn
    /// before a removal, in a battle not yet decided (a late video changes nothing).
    void DoSwap();
    bool CanSwap() const;
    /// The swap button shows the price when the player can pay it, else the video.
    void CoinsChanged();
    void BackToMenu();
    /// Whether the countdown after a removal is running.
    bool IsCountingDown() const { return timerRoutine != 0 && IsRoutineRunning(timerRoutine); }
    /// Whether this battle has had its verdict.
    bool IsDecided() const { return decided; }

private:
    Routine Timer();
    void StopTimer();
    void EnableInput(bool value);
    /// The opponent picks a random intact beam and the camera flies to it.
    void EnemyMove();
    void ShowNames();

    RoutineId timerRoutine = 0;
    bool decided = false;
    /// OnBeamDeleted sits in the drawing controller's deletion callbacks (until BackToMenu
    /// clears them), so that a battle started again counts each removal once.
    bool deleteActionSet = false;
};

} // namespace spanfall
