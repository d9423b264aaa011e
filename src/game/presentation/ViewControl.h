#pragma once

#include "engine/scene/Singleton.h"
#include "engine/ui/Button.h"
#include "game/core/GameStatus.h"

#include <functional>
#include <vector>

namespace spanfall {

class Tutorial;

/// Switches the game's screens on and off and the controls of the play screen, starts the
/// one-time introductions (the first tutorial, the iron beam, the super beam) and pauses
/// the game while the shop is open. It follows the game controller's calls and holds no
/// game logic; it sets GameStatus::status itself only for the first tutorial, the
/// fall-mode stage selection and the shop. Every object field may be unset (tests, or a
/// screen not built): an unset screen is simply not switched.
class ViewControl : public Singleton<ViewControl> {
public:
    Handle<SceneObject> mainView, gamePlayView, fallModePlayView, fallModeStageSelectionView;
    Handle<SceneObject> completeView, rankView, failView, fallUnlockRVView, tutorialView;
    Handle<SceneObject> shopView, skipStageView, skipStageViewFall, levelsPanelView, famousLevelsPanel;
    Handle<SceneObject> mainCamera, shopCamera, confetti;
    Handle<Button> undoBtn, playBtn;
    Handle<SceneObject> cancelBtn, hintButton, shopBtnInGPPanel;
    /// The play screen's "clear every beam?" question.
    Handle<SceneObject> resetConfirmView;
    /// Carries the BeamBtnsHandle of the beam-kind buttons.
    Handle<SceneObject> beamSelectionBtn;
    Handle<SceneObject> superBeams, superBeamsPos;
    Handle<SceneObject> ironBeamIntro, superBeamIntro, drawIntro;
    /// The tutorial hand over the play field.
    Handle<Tutorial> tutorialOnLevel;
    Handle<SceneObject> fallModeBtn, fallModeBtnMain, bonusLvlUnlock;
    Handle<SceneObject> leaderboardBtnGP, leaderboardBtnFALL;
    std::vector<Handle<SceneObject>> hideGroupOnGP;
    bool isShowed = false;
    Status lastStatus = Status::NONE;
    Handle<SceneObject> lastActivePanel;
    /// Set by the scene wiring: the shop's check for an item that became affordable (when
    /// the main, play or fall-mode screen shows) and the hint button's call for attention
    /// (when the fail screen shows).
    std::function<void()> checkItemAvailable, hintAlert;
    /// Set by the scene wiring: the famous-building list's set-up when it shows, and its
    /// invitation's chance each time a play screen shows.
    std::function<void()> famousShowPanel, famousTryToShowPopup;

    /// Registers VSInited with the publisher's kit, once the screens it changes are built.
    void Start() override;
    /// Once the cohort is known: the interleaving cohort has no fall-mode button on the menu.
    void VSInited();

    void ShowMainView();
    bool IsMainViewShown() const;
    /// Also ends the screens of a loss (fail screen, skip offers): whatever brings a play
    /// screen back (retry, the R key, a skip, the next level) leaves the loss behind.
    void ShowGameplayView(bool showLevelTxt);
    /// As ShowGameplayView, for the fall-mode play screen.
    void ShowFallModeView(bool isFromRestart);
    /// Sets the status to NONE.
    void ShowFallModeSelection(bool fromButton);
    void ShowBattleView();
    void ShowCompleteView();
    void ShowConfeti();
    void ShowRankView();
    void ShowFailView();
    void GoView();
    void ResetView();
    void NextView();
    void UndoBtnActive(bool value);
    void ChangeUndoBtnInteractable(bool value);
    void HideCancelButton();
    void ShowSkipStageView();
    void HideSkipStageView();
    /// Off: the fail screen and both skip offers.
    void EndLoss();
    void HideLevelsPanel();
    void ShowFamousLevelsPanel();
    void HideFamousLevelsPanel();
    /// In build mode outside the interleaving cohort, on a level that is not famous, the
    /// play screen's fall-mode button shows exactly when `haveUnlockedFallLvl` (fall mode has
    /// a stage left to play); on a famous level it goes.
    void ShowFallModeBtn(bool haveUnlockedFallLvl);
    /// The first touch on the play field after a play screen opened hides its decorations.
    void OnScreenTouched();
    void ShowDrawIntro();
    void ShowFallModeWithRV();
    /// Opens the shop over the screen shown now: status SHOP, time scale 0.
    void ShopViewEnable();
    /// Brings back the screen and the status of before the shop; time scale 1.
    void ShopViewDisable();
    /// Escape answers an open question the safe way (the beams stay); false when none is open.
    bool CloseQuestion();
    /// The bonus-level offer covers the play screen: nothing releases the load under it.
    bool IsBonusOfferShown() const;
    /// At level number 6, the first daily gift even before a whole day has passed.
    void AfterShowDailyReward();
    /// The level selection and the famous-building list, opened from the menu.
    void ShowLevelsPanel();

private:
    /// The introduction, if any, that the build-mode play screen of level `n` starts.
    void StartIntroductions(int n);
};

} // namespace spanfall
