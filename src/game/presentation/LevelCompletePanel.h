#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace spanfall {

class Animator;
class Button;
class Image;
class Text;

/// The panel of a won level (inside the complete screen). Each time it becomes active it
/// names the level, shows the stars, counts the coin reward up and starts the multiplier
/// arrow. The player then watches a rewarded video to multiply the reward by the value
/// under the arrow (and continues with next), declines and takes the plain reward, retries
/// or goes home. The reward is paid at most once per showing, retry and home pay nothing,
/// and the level number is advanced at most once per showing however the panel is left.
///
/// Every widget field may be unset (tests): an unset widget is simply not touched.
class LevelCompletePanel : public Component {
public:
    static constexpr int MIN_COIN = 10;
    static constexpr float DELAYTIME = 0.1f;
    static constexpr float COUNT_UP_DELAY = 2.0f;
    static constexpr float BUTTONS_ACTIVE_DELAY = 1.0f;
    static constexpr float COIN_FLIGHT_DELAY = 0.5f;

    Handle<Text> lvlCompletedTxt, lvlFallCompletedTxt;
    Handle<Text> coinTxt, getXTxt, claimXTxt, xTxt, noTnxBtnTxt;
    Handle<Animator> xTxtAnimator;
    Handle<SceneObject> star1, star2;
    /// The play screen's second- and third-star marks, kept by the drawing controller.
    Handle<SceneObject> star1GP, star2GP;
    Handle<SceneObject> lvlIndicator;
    std::vector<Handle<Image>> lvlIndicatorImgs_lvlCmp;
    std::vector<Handle<Text>> lvlIndicatorTxts_lvlCmp;
    Handle<SceneObject> indicatorNormalMode, indicatorFallMode;
    /// The moving multiplier arrow; speed 0 holds it.
    Handle<Animator> xRewardAnimator;
    /// The coin counter that flying coins go to.
    Handle<SceneObject> coinRootImageTrans;
    Handle<Button> getxButton, noTnxBtn, nextBtn;
    Handle<SceneObject> xWithArrow, x2RewardObj;
    /// Set by the scene wiring: records the famous-building entry `index` as completed.
    std::function<void(int index)> famousSaveComplete;
    /// When the decline button appears after the panel opens (scene data).
    float enableNoTnxSeconds = 3.0f;

    bool isRewardClicked = false;
    int score = 0;
    int coin = 0;
    bool isLevelPlused = false;
    bool isCoinCollect = false;
    int lastX = 1;

    void Awake() override;
    /// The set-up of each showing.
    void OnEnable() override;
    /// Drops the pending button changes of this showing.
    void OnDisable() override;

    /// The base reward of this win (before the double reward).
    int GetScore() const;
    /// 1 plus the play screen's extra star marks shown (1 to 3).
    int GetStarCount() const;
    /// Fills the five-slot strip for level number `level` (the next level).
    void UpdateLvlIndicator(int level);
    /// The arrow moved onto `value`.
    void XChanged(int value);
    /// Shows the decline button unless the multiplier video was started.
    void EnableNoTnx();
    void OnClickXButton();
    /// The multiplier video was watched to the end.
    void DynamicRewardComplete();
    /// The next button replaces the multiplier and decline buttons.
    void ButtonsActive();
    /// Pays `multiplier` × `coin` the first time in a showing; later calls do nothing.
    void CollectCoin(int multiplier);
    void OnClickNoThanksButton();
    void OnClickNextButton();
    void OnClickRetryButton();
    /// The game controller's home action: advances the level number if this showing has
    /// not yet done so (build mode or the interleaving cohort, panel shown). Pays nothing.
    void OnHomeClicked();

    /// Whether the advance of the level number belongs to this panel in the current mode.
    static bool AdvancesLevel();

private:
    void SetUp();
    void SaveFamousComplete(int index) const;
    Routine CountUp(int target);
    Routine CoinFlight(Handle<SceneObject> from);
    RoutineId countUp = 0;
};

} // namespace spanfall
