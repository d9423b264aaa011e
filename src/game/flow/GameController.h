#pragma once

#include "engine/scene/Singleton.h"

#include <functional>
#include <optional>

namespace spanfall {

class EndTimer;
class FallModeUnlockPanel;
class LevelCompletePanel;

/// Walks every level through its life: chooses which level comes next and in which mode,
/// starts it, releases the load on Go, turns the verdict of the end timer, a lose volume or
/// fall mode into a win or a loss, and leaves for the menu or the next level. The only
/// writer of GameStatus::gameMode and the main writer of GameStatus::status. No per-frame
/// work: everything happens in its operations and its delayed calls by name ("Go",
/// "LevelCompleted", "CallFS", "CallFSFail", "CallApprater").
class GameController : public Singleton<GameController> {
public:
    static constexpr float GO_DELAY = 0.1f;
    static constexpr float BONUS_COMPLETE_DELAY = 3.0f;
    static constexpr float CALL_FS_DELAY = 2.0f;
    static constexpr float CALL_FS_FAIL_DELAY = 0.5f;
    static constexpr float CALL_APPRATER_DELAY = 2.5f;
    static constexpr float END_TIMER_SECONDS = 3.0f;
    /// The level number whose completion in main mode asks for the rating prompt.
    static constexpr int RATING_LEVEL_NUMBER = 3;

    Handle<EndTimer> endTimer;
    /// Told when the player goes home, so that a win left that way still advances the level.
    Handle<LevelCompletePanel> levelCompletePanel;
    /// Offered after a main level outside the interleaving cohort.
    Handle<FallModeUnlockPanel> fallModeUnlockPanel;
    std::function<void()> onGoAction;
    bool isInited = false;
    int fallModeLvl = 0;

    /// 60 frames per second and the kit's ready callback, which prepares the level again
    /// when the cohort chooses another one for a player still on the menu.
    void Awake() override;
    /// The level indicator, then the level chosen by the counter, prepared behind the menu.
    void Start() override;

    void InitLevel(bool fromNext);
    void InitLevelFromBtn(int levelNumber, bool isMain);
    void InitFamousLevel(int levelNumber, bool isMain);
    /// Nothing during a battle, whose stage is not the prepared level.
    void StartGame();
    void OnGameStarted();
    void Go();
    void LevelCompleted();
    void GameOver();
    void FailFallMode();
    void ResetToSetup();
    /// Nothing during a battle: its stage is not played again from the start.
    void Restart();
    void ResetWithFS();
    void NextLevel();
    void OnNextClicked();
    void OnNextStarted();
    void ShowRank();
    void SkipLevel();
    void RVCompleteSkip();
    /// During a battle, the battle's own way home (BattleControl::BackToMenu).
    void MainMenu();
    void FallModeSelectionView(bool isFromButton);
    void FallMode(int level);
    void OnFallModeStarted();
    void FallModeInit(int level, bool withGo, bool isFamous);
    void FallModeBackSelection();
    void ShowFamousPanel();
    void ClassicMode();
    void SetGoAction(std::function<void()> action);
    void ClearAction();
    void CallFS();
    void CallFSFail();
    void CallApprater();
    void OnInitFinished();

    /// The interstitial placement tags of CallFS and CallFSFail for the current mode.
    static const char* CompleteInterstitialTag();
    static const char* FailInterstitialTag();

    /// What InitLevel starts for level number `n`: a main level or a fall stage, and which.
    struct LevelChoice {
        bool fallMode = false;
        int level = 0;
        bool operator==(const LevelChoice&) const = default;
    };
    static LevelChoice ChooseLevel(int n, bool interleaving);

private:
    static bool InBattle();
    /// What InitLevel prepared last; the cohort, known only once the kit is ready, may
    /// choose otherwise for a player still on the menu.
    std::optional<LevelChoice> preparedChoice;
};

} // namespace spanfall
