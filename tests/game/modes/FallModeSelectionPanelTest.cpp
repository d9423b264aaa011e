/*
 * Checks which fall stages a player can reach, how they are opened, and where the game goes after
 * one. The tests seed the saved level counter, group flags and completed stages, build the main
 * scene, and then read the panel or act through its buttons. Stages count from 1 and groups of
 * four count from 0, so stage 9 is the first of group 2 and depends on the flag F_L_G_2. The saved
 * counter is one less than the level number the player sees.
 */
#include "game/modes/FallModeSelectionPanel.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/modes/FallButtonGroup.h"
#include "game/modes/FallModeButton.h"
#include "game/modes/FallModeControl.h"
#include "game/modes/FallModeUnlockPanel.h"
#include "game/modes/FallStageFixture.h"
#include "game/presentation/ViewControl.h"
#include "game/services/LevelProgressionSender.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

bool Shown(const Handle<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

class FallSelectionTest : public FallStageFixture {
protected:
    /// The main scene with the counter at `counter`, then the stage selection opened from
    /// the menu's button.
    FallModeSelectionPanel& OpenSelection(int counter, int mainLevels = 0) {
        OpenMainScene("", counter);
        // OpenMainScene only loads the scene, so one frame is run before its level list is changed
        // and a view is opened.
        engine->RunFrames(1);
        // Fills the list up with its first level, because only the number of levels matters to the
        // layout. It has to happen before the selection opens, so that the panel is laid out for
        // the new number. Zero keeps the shipped list.
        if (mainLevels > 0)
            LevelControl::Instance()->_levels.resize(static_cast<size_t>(mainLevels),
                                                     LevelControl::Instance()->_levels.front());
        GameController::Instance()->FallModeSelectionView(true);
        engine->RunFrames(1);
        return *FallModeSelectionPanel::Instance();
    }
    // A stage without a button counts as not pressable instead of crashing the check.
    static bool Pressable(const FallModeButton& b) { return b.button && b.button->IsInteractable(); }
};

TEST_F(FallSelectionTest, FortyMainLevelsGiveEightGroupsOfFourNumberedStages) {
    FallModeSelectionPanel& panel = OpenSelection(0, 40);
    ASSERT_EQ(panel.buttonGroups.size(), 8u);
    ASSERT_EQ(panel.buttons.size(), 32u);
    // The index i counts from 0 and stages from 1: i = 4 is stage 5, and 4 / 4 puts it in group 1.
    for (size_t i = 0; i < panel.buttons.size(); ++i) {
        EXPECT_EQ(panel.buttons[i]->lvlIndex, static_cast<int>(i) + 1);
        EXPECT_EQ(panel.buttons[i]->lvlTxt->text(), std::to_string(i + 1));
        EXPECT_EQ(panel.buttons[i]->fallButtonGroup.Get(), panel.buttonGroups[i / 4].Get());
    }
}

TEST_F(FallSelectionTest, GroupFlagOfAStageIsTheFlagOfItsGroupOfFour) {
    OpenMainScene("", 0);
    FallModeSelectionPanel::UnlockGroup(1);
    EXPECT_EQ(PrefsStore::GetInt("F_L_G_1", 0), 1);
    // These map to group 1 by (stage - 1) / 4: stage 5 gives 4 / 4 and stage 8 gives 7 / 4, both
    // 1. The stages just outside, 4 and 9, give 0 and 2.
    for (int stage : {5, 6, 7, 8})
        EXPECT_TRUE(FallModeSelectionPanel::IsUnlocked(stage)) << stage;
    for (int stage : {1, 4, 9})
        EXPECT_FALSE(FallModeSelectionPanel::IsUnlocked(stage)) << stage;
}

TEST_F(FallSelectionTest, TenLevelsReachTwoGroupsWhichVideosOpenAndTheNoticeFollowsThem) {
    LevelProgressionSender::SetFallLevelComplete(6);
    // Opens the second group but not the first, so the test shows that a group's own flag decides
    // and not its place in the list.
    PrefsStore::SetInt("F_L_G_1", 1);
    FallModeSelectionPanel& panel = OpenSelection(9); // level number 10
    ASSERT_GE(panel.buttonGroups.size(), 3u);
    FallButtonGroup& first = *panel.buttonGroups[0];
    FallButtonGroup& second = *panel.buttonGroups[1];
    FallButtonGroup& third = *panel.buttonGroups[2];
    // Three states are told apart here: a reached but closed group shows its unlock button, an
    // opened one has pressable stages, and one not reached yet has neither.
    EXPECT_TRUE(Shown(first.unlockBtn));
    EXPECT_FALSE(Pressable(*first.fallModeButtons[0]));
    EXPECT_FALSE(Shown(second.unlockBtn));
    EXPECT_TRUE(Pressable(*second.fallModeButtons[0]));
    EXPECT_FALSE(Shown(third.unlockBtn));
    EXPECT_FALSE(Pressable(*third.fallModeButtons[0]));
    EXPECT_EQ(panel.unlockTxt->text(), "在主模式下通过关卡20后解锁。");
    // The two reached groups take indices 0 and 1, so index 2 places the notice right after them.
    EXPECT_EQ(panel.unlockTxt->transform().GetSiblingIndex(), 2);
    // Stage 6 was saved as complete and is buttons[5]; its neighbour, stage 5, must stay unmarked.
    EXPECT_TRUE(Shown(panel.buttons[5]->doneObj));
    EXPECT_FALSE(Shown(panel.buttons[4]->doneObj));

    first.unlockBtn->GetComponent<Button>()->Click(); // the kit's video is watched to the end
    engine->RunHeadless(0.2);
    EXPECT_EQ(PrefsStore::GetInt("F_L_G_0", 0), 1);
    EXPECT_FALSE(Shown(first.unlockBtn));
    // Asserted because the next line clicks this button. It is the second of group 0, so stage 2
    // is expected to start.
    ASSERT_TRUE(Pressable(*first.fallModeButtons[1]));
    first.fallModeButtons[1]->button->Click();
    engine->RunHeadless(0.3);
    EXPECT_EQ(GameStatus::gameMode, GameMode::FALLMODE);
    EXPECT_EQ(GameStatus::status, Status::RUNNING);
    EXPECT_EQ(LevelControl::Instance()->GetFallLevelNumber(), 2);
    EXPECT_TRUE(Shown(ViewControl::Instance()->fallModePlayView));
    EXPECT_FALSE(Shown(ViewControl::Instance()->fallModeStageSelectionView));
}

/// After a won stage of the selection: the next stage when its group is open, else back to
/// the selection.
struct AfterStage {
    int stage;
    bool nextStarts;
};

class AfterStageTest : public FallSelectionTest, public ::testing::WithParamInterface<AfterStage> {};

TEST_P(AfterStageTest, NextStageOnlyInAnOpenGroup) {
    PrefsStore::SetInt("F_L_G_0", 1);
    OpenSelection(20);
    GameController::Instance()->FallMode(GetParam().stage);
    engine->RunHeadless(0.3);
    // Called directly, without playing the stage to a win, since only the step that follows a win
    // is under test.
    GameController::Instance()->ShowRank();
    engine->RunHeadless(0.3);
    if (GetParam().nextStarts) {
        EXPECT_EQ(LevelControl::Instance()->GetFallLevelNumber(), GetParam().stage + 1);
        EXPECT_EQ(GameStatus::status, Status::RUNNING);
    } else {
        EXPECT_TRUE(Shown(ViewControl::Instance()->fallModeStageSelectionView));
        EXPECT_EQ(GameStatus::status, Status::NONE);
    }
}

// Only the flag of group 0 is set. Stage 3 leads to stage 4 in the same group, while stage 4 would
// lead to stage 5 in group 1, which is closed.
INSTANTIATE_TEST_SUITE_P(Cases, AfterStageTest, ::testing::Values(AfterStage{3, true}, AfterStage{4, false}));

TEST_F(FallSelectionTest, ScrollIsStoredWhenTheSelectionCloses) {
    FallModeSelectionPanel& panel = OpenSelection(20);
    engine->RunFrames(2);
    // Differs from the default of 0 used in the read below, so a value that was never stored
    // cannot pass.
    panel.scroll->SetContentPosition(150);
    GameController::Instance()->MainMenu();
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat("LScroll", 0), 150);
}

TEST_F(FallSelectionTest, UnlockOfferOnceABlockAndItsVideoStartsTheFirstStageOfTheBlock) {
    OpenMainScene("", 20); // level number 21: block 2
    engine->RunFrames(1);
    FallModeUnlockPanel& offer = *GameController::Instance()->fallModeUnlockPanel;
    offer.CheckAndShow();
    EXPECT_TRUE(offer.gameObject().activeSelf());
    // The block is marked when the offer is shown, before the player has answered it.
    EXPECT_EQ(PrefsStore::GetInt("FALL_UNLOCK_2", 0), 1);
    // Hidden by hand, so that a second offer would have to switch the panel on again to be
    // noticed.
    offer.gameObject().SetActive(false);
    offer.CheckAndShow();
    EXPECT_FALSE(offer.gameObject().activeSelf()) << "made once per block";

    offer.OnClickPlay();
    engine->RunHeadless(0.3);
    EXPECT_FALSE(offer.gameObject().activeSelf());
    EXPECT_EQ(PrefsStore::GetInt("F_L_G_2", 0), 1);
    EXPECT_EQ(GameStatus::gameMode, GameMode::FALLMODE);
    // Block 2 starts at stage 2 * 4 + 1 = 9.
    EXPECT_EQ(LevelControl::Instance()->GetFallLevelNumber(), 9);
}

TEST_F(FallSelectionTest, NoOfferBeforeLevelNumberEleven) {
    OpenMainScene("", 9);
    engine->RunFrames(1);
    FallModeUnlockPanel& offer = *GameController::Instance()->fallModeUnlockPanel;
    offer.CheckAndShow();
    EXPECT_FALSE(offer.gameObject().activeSelf());
}

TEST_F(FallSelectionTest, MainScreenOffersFallModeWhileAStageOfTheOpenedBlocksIsLeft) {
    OpenMainScene("", 0);
    FallModeControl& fall = *FallModeControl::Instance();
    LevelControl::SaveLevel(9); // level number 10
    EXPECT_FALSE(fall.HaveUnlockedLvl());
    LevelControl::SaveLevel(14); // 15: stages 1 to 8
    // Leaves a gap in the middle, so the result cannot come from looking at the last stage alone.
    for (int stage = 1; stage <= 8; ++stage)
        if (stage != 5)
            LevelProgressionSender::SetFallLevelComplete(stage);
    EXPECT_TRUE(fall.HaveUnlockedLvl());
    LevelProgressionSender::SetFallLevelComplete(5);
    EXPECT_FALSE(fall.HaveUnlockedLvl());
    LevelControl::SaveLevel(20); // 21: stages 9 to 16
    // Stages 1 to 8 are complete by now, so the offer can only come from the newly opened ones.
    EXPECT_TRUE(fall.HaveUnlockedLvl());
}

} // namespace
} // namespace spanfall
