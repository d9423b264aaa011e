#pragma once

#include "engine/scene/Singleton.h"
#include "game/core/LevelDifficult.h"

#include <functional>
#include <vector>

namespace spanfall {

class Animator;
class Button;
class Image;
class Level;
class Text;

/// The list of authored levels and the player's place in it: the main level counter under
/// "关卡", the mapping of level numbers to main levels, fall stages and famous buildings,
/// the bonus levels, and the level title, difficulty banner and five-slot indicator.
class LevelControl : public Singleton<LevelControl> {
public:
    /// The main level counter, zero-based; shared by the whole process.
    static inline int level = 0;
    /// The highest counter read from the store or reached: far past any player, and
    /// `level + 1` stays an int.
    static constexpr int MAX_LEVEL_COUNTER = 999999;
    static constexpr int hintBtnCost = 50;
    static constexpr Color BONUS_YELLOW{1, 235.0f / 255, 4.0f / 255, 1};

    Handle<Text> levelTxt;
    Handle<Text> fallLevelTxt;
    Handle<SceneObject> difficultTxtParent;
    Handle<SceneObject> difficultTxtParent_Ind;
    Handle<Text> difficultTxt_Ind;
    Handle<Text> difficultTxt_2;
    Handle<Animator> diffAnimator;
    /// Banner colours by difficulty; index 1 is also the bonus colour.
    std::vector<Color> difficultTxtColors;
    std::vector<Handle<Level>> _levels;
    std::vector<Handle<Level>> _famousLevels;
    /// Built on first use from `_levels`, never rebuilt.
    std::vector<Handle<Level>> fallLevels;
    /// The main track's five-slot strip with its difficulty label.
    Handle<SceneObject> lvlIndicator;
    Handle<Image> indicatorStrokeBg;
    std::vector<Handle<Image>> lvlIndicatorImgs;
    std::vector<Handle<Text>> lvlIndicatorTxts;
    Handle<SceneObject> bonusTxtOnIndicator;
    Handle<SceneObject> bonusTxtOnIndicatorCmpPanel;
    Color completeColor{0.35f, 0.8f, 0.35f, 1};
    Color currentColor{1, 0.75f, 0.2f, 1};
    Color inactiveColor{0.6f, 0.6f, 0.6f, 1};
    Handle<SceneObject> bonusTxtGa;
    Handle<Button> hintButton;
    bool isBonusLvl = false;
    bool isTutorial = false;
    bool isFamous = false;
    int famousLevel = 0;
    Vector3 playerStartPos;
    Handle<SceneObject> playerTransform;
    Handle<Level> currentLevel;
    LevelDifficult currentLevelDifficult = LevelDifficult::HARD;
    int fallModeLvl = 0;
    /// Told at the end of every level set-up, of any kind, with the new level's hint beam
    /// count: the hint booster starts its level there. Set by the scene wiring.
    std::function<void(int)> levelInited;

    /// Reads the counter (clamped into 0..MAX_LEVEL_COUNTER, logged) and asks to decide the bonus level again
    /// once the kit is ready.
    void Awake() override;

    static int GetLevelNumber() { return level + 1; }
    static void SaveLevel(int lvl);
    /// Advances and saves the counter, except on a famous level or at MAX_LEVEL_COUNTER.
    void LevelNumberNext();

    void Init(int levelNumber);
    void InitFamous(int levelNumber);
    void InitFallMode(int levelNumber);
    void InitFallModeFamous(int levelNumber);
    void BonusLevelCheck();
    /// Shows the first `hintCount` hint beams of the current level.
    void ShowHint(int hintCount);
    void SetDifficult(LevelDifficult difficult);
    void ShowDifficultAndLevel();
    LevelDifficult GetLevelDifficult() const { return currentLevelDifficult; }
    void DisableLevel();
    int GetLevelCount() const { return static_cast<int>(_levels.size()); }
    void UpdateLvlIndicator();
    /// Releases the current level's load 0.1 s from now ("GoInvo"); the difficulty banner goes.
    void Go();
    void Reset();
    bool IsLevelStable() const;
    bool IsLoadOnStructure() const;
    SceneObject* GetCoinCreateTrans() const;
    void UpdateLevelTxt();
    /// A battle is not a step of the main track: its screen hides the strip.
    void ShowLevelIndicator(bool shown);
    int GetFallLevelNumber() const { return fallModeLvl; }

    /// The index into a list of `count` main levels for a level number: levels 1 to 5 use
    /// the first five once, later ones cycle through the rest for ever.
    static int MainLevelIndex(int levelNumber, int count);
    /// Whether level number `n` is a bonus level, in or out of the interleaving cohort.
    static bool IsBonusLevelNumber(int n, bool interleaving, bool famous);

private:
    /// The bonus level's marks (the yellow strip, its title, free drawing's bonus rules)
    /// shown or hidden as `isBonusLvl` says.
    void ShowBonusLook();
    void LeaveBonus();
    void GoInvo();
    /// Resets and switches off the current level, then makes `next` current and inits it.
    void SwitchTo(Level* next);
    void SetText(const Handle<Text>& widget, const std::string& value);
    /// A fall stage shows its own title in place of the main level's.
    void ShowFallTitle(bool fall);
    void LevelInited();
};

} // namespace spanfall
