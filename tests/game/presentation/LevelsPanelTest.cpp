/*
 * Runs the main scene headless and checks how levels and sections unlock, what their buttons show
 * and what a press on them starts. Launch() writes the preferences and loads the scene, then
 * Open() presses the menu button and waits for the panel, so a test that reads buttons calls them
 * in that order. Unlock state is seen from two sides: the live tabs and buttons, through Btn() and
 * States(), and the stored keys, through Flag(). Sections and levels count from 1, while vector
 * indices, button positions and pages count from 0.
 */
#include "game/presentation/LevelsPanel.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/core/Preload.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/ViewControl.h"
#include "game/scene/GameScenes.h"
#include "game/services/LevelProgressionSender.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace spanfall {
namespace {

/// The real main scene over the shipped levels, its level selection opened from the menu.
class LevelsPanelTest : public GameFixture {
protected:
    // The level counter is static and outlives the fixture, so a test that moves it, by winning or
    // choosing a level, would otherwise pass its level on to the next test.
    ~LevelsPanelTest() override { LevelControl::level = 0; }

    // The finished-tutorial preference is stored before the scene loads, so the scene starts with
    // it in place. `ads` sets how a video ends: by default it grants the reward, and CLOSE stands
    // for a player who leaves it.
    void Launch(AdsOutcome ads = AdsOutcome::REWARD) {
        PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
        HeadlessLoop::Install(*engine);
        UISystem::Current();
        StartKit("LEADERBOARD", true, ads);
        const char* source = std::getenv("SPANFALL_SOURCE_DIR");
        SceneManager& scenes = engine->runtime().scenes;
        // Without the environment variable the level data is looked up from the working directory,
        // which must then be the source root.
        ASSERT_TRUE(RegisterGameScenes(scenes, std::string(source ? source : ".") + "/data/levels"));
        scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
        engine->RunFrames(2);
        panel = LevelsPanel::Instance();
    }
    void Open() {
        ASSERT_TRUE(UI::ClickButton("levelsBtn"));
        engine->RunFrames(30);
        // Integer division: a section needs ten full levels, so 60 levels give 6 tabs and 65 would
        // still give 6.
        ASSERT_EQ(panel->levelTabs.size(),
                  static_cast<size_t>(LevelControl::Instance()->GetLevelCount() / 10));
    }
    // `tab` counts from 1 and `position` from 0. Positions below MAIN_BUTTONS are build levels and
    // the fall stages follow them, so Btn(2, MAIN_BUTTONS) is the first fall stage of section 2.
    // Neither index is checked, so the tab must exist.
    LvlBtn& Btn(int tab, int position) { return *panel->levelTabs[tab - 1]->lvlBtns[position]; }
    /// The states of a section's build-level buttons, as letters: L(ock), P(lay), C(orrect).
    std::string States(int tab) {
        std::string out;
        // The state's numeric value picks the letter, which ties this string to the enum's order:
        // 0 locked, 1 correct, 2 playable. Reordering the enum without changing the string would
        // turn the letters round.
        for (int p = 0; p < LevelTab::MAIN_BUTTONS; ++p)
            out += "LCP"[static_cast<int>(Btn(tab, p).currentState)];
        return out;
    }
    // Although the keys say LOCK, a stored 1 means unlocked. A key that was never written reads as
    // 0, hence still locked.
    bool Flag(const std::string& key) { return PrefsStore::GetInt(key, 0) == 1; }

    LevelsPanel* panel = nullptr;
};

TEST_F(LevelsPanelTest, AFreshInstallOpensSectionOneAndItsFirstLevelOnly) {
    Launch();
    Open();
    EXPECT_EQ(States(1), "PLLLLLLLLL");
    for (int tab = 1; tab <= static_cast<int>(panel->levelTabs.size()); ++tab) {
        LevelTab& t = *panel->levelTabs[tab - 1];
        EXPECT_EQ(t.tabNameTxt->text(),
                  std::to_string(tab) + ". " + panel->titles[static_cast<size_t>(tab - 1)]);
        EXPECT_EQ(t.isUnlocked, tab == 1);
        // Against its name, lockedSection is expected to be active on the open section and
        // inactive on the others; the unlock condition below is the reverse.
        EXPECT_EQ(t.lockedSection->activeSelf(), tab == 1);
        EXPECT_EQ(t.unlockConditionTxt->gameObject().activeSelf(), tab != 1);
        // Ten levels for each section before this one: section 3 asks for 10 * (3 - 1) = 20.
        EXPECT_EQ(t.unlockConditionTxt->text(),
                  "solve " + std::to_string(10 * (tab - 1)) + " levels to unlock");
    }
    EXPECT_EQ(panel->levelTabs[1]->tabNameTxt->text(), "2. GRAVITY RULE");
    EXPECT_EQ(panel->titles[3], "TRICKY LEVELS");
    EXPECT_EQ(panel->scrollSnapRect->currentPage(), 0);
    EXPECT_TRUE(Btn(1, 0).gameObject().activeSelf()) << "revealed";
}

// Works on the stored keys alone, without opening the panel. Build levels go ten to a section:
// level 25 gives section 24 / 10 + 1 = 3 and position 24 % 10 = 4. Fall stages go eight to a
// section and sit after the ten build buttons: stage 48 gives section 47 / 8 + 1 = 6 and position
// 10 + 47 % 8 = 17.
TEST_F(LevelsPanelTest, EachUnlockOpensItsKeys) {
    struct Case {
        const char* what;
        bool isFall;
        int number;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"level 10", false, 10, {"LVL_BTN_LOCK_1_9"}},
        {"level 11", false, 11, {"LVL_TAB_LOCK_2", "LVL_BTN_LOCK_2_0"}},
        {"level 25", false, 25, {"LVL_TAB_LOCK_3", "LVL_BTN_LOCK_3_4"}},
        {"fall 1", true, 1, {"LVL_BTN_LOCK_1_10"}},
        {"fall 8", true, 8, {"LVL_BTN_LOCK_1_17"}},
        {"fall 9", true, 9, {"LVL_TAB_LOCK_2", "LVL_BTN_LOCK_2_10"}},
        {"level 35", false, 35, {"LVL_TAB_LOCK_4", "LVL_BTN_LOCK_4_4"}},
        {"level 60", false, 60, {"LVL_TAB_LOCK_6", "LVL_BTN_LOCK_6_9"}},
        {"fall 48", true, 48, {"LVL_TAB_LOCK_6", "LVL_BTN_LOCK_6_17"}},
    };
    for (const Case& c : cases) {
        Launch();
        if (c.isFall)
            panel->UnlockFallLvl(c.number);
        else
            panel->SetLvlBtnUnlockByLvlNumber(c.number);
        for (const std::string& key : c.keys)
            EXPECT_TRUE(Flag(key)) << c.what << ": " << key;
        Relaunch();
    }
}

TEST_F(LevelsPanelTest, ASectionsVideoOpensItAndTheFallStagesOfTheOneBefore) {
    Launch();
    Open();
    ASSERT_TRUE(UI::ClickButton("unlockBtn2"));
    engine->RunHeadless(8);
    ASSERT_TRUE(panel->levelTabs[1]->isUnlocked);
    panel->sectionUnlockPopup->Close();
    // Pages count from 0, so page 2 is section 3, whose video button is pressed next.
    panel->scrollSnapRect->SetPage(2, false);
    engine->RunFrames(2);

    ASSERT_TRUE(UI::ClickButton("unlockBtn3"));
    engine->RunHeadless(8);
    SectionUnlockPopup& popup = *panel->sectionUnlockPopup;
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_EQ(popup.titleTxt->text(), "Section 3 unlocked!");
    EXPECT_EQ(popup.beforeSectionTxt->text(), "2");
    EXPECT_EQ(popup.currentSectionTxt->text(), "3");
    EXPECT_EQ(States(3), "PLLLLLLLLL") << "level 21 opens";
    EXPECT_TRUE(Flag("LVL_BTN_LOCK_2_10")) << "fall stage 9 opens";
    EXPECT_EQ(Btn(2, LevelTab::MAIN_BUTTONS).currentState, LvlBtnState::PLAY);
    EXPECT_FALSE(panel->levelTabs[1]->fallLockTxt->activeSelf());
    EXPECT_EQ(panel->scrollSnapRect->currentPage(), 2) << "the view stays on section 3";

    popup.Close();
    panel->scrollSnapRect->Previous();
    engine->RunFrames(30);
    // Fall buttons are named by the stage number across all sections, not by their place: 9 is 8 *
    // (2 - 1) + 1, the first stage of section 2.
    ASSERT_TRUE(UI::ClickButton("fallBtn9"));
    EXPECT_EQ(GameStatus::gameMode, GameMode::FALLMODE);
    EXPECT_EQ(LevelControl::Instance()->GetFallLevelNumber(), 9);
    EXPECT_FALSE(ViewControl::Instance()->levelsPanelView->activeSelf());
}

TEST_F(LevelsPanelTest, TheTenAfterTheLastLevelKeepTheirFlagButNoAbsentSectionIsAnnounced) {
    Launch();
    Open();
    const int last = LevelControl::Instance()->GetLevelCount();
    const int lastSection = static_cast<int>(panel->levelTabs.size());
    SectionUnlockPopup& popup = *panel->sectionUnlockPopup;
    for (int tab = 2; tab <= lastSection; ++tab)
        panel->SaveTabAsUnlock(tab);
    // Opening the sections above may have shown the popup; closed here, it can only be showing
    // later because of the unlock under test.
    popup.Close();

    panel->SetLvlBtnUnlockByLvlNumber(last + 1);
    EXPECT_TRUE(Flag("LVL_TAB_LOCK_" + std::to_string(lastSection + 1))) << "kept for the levels to come";
    EXPECT_FALSE(popup.gameObject().activeSelf()) << "section " << lastSection + 1 << " has no page";
    EXPECT_EQ(Btn(lastSection, LevelTab::MAIN_BUTTONS).currentState, LvlBtnState::PLAY)
        << "the last section's fall stages open as usual";
}

TEST_F(LevelsPanelTest, EachButtonShowsTheNumberOfTheLevelItStarts) {
    Launch();
    Open();
    const int lastSection = static_cast<int>(panel->levelTabs.size());
    const int first = 10 * (lastSection - 1) + 1;
    // No page is set by hand in this test: the unlock itself has to bring the view to the last
    // section. With 6 sections, `first` is 51 and the first fall stage is 8 * 5 + 1 = 41.
    panel->SetLvlBtnUnlockByLvlNumber(first);
    panel->sectionUnlockPopup->Close();
    engine->RunFrames(30);
    ASSERT_EQ(panel->scrollSnapRect->currentPage(), lastSection - 1);
    auto label = [&](int position) {
        return Btn(lastSection, position).lvlTxtObj->GetComponent<Text>()->text();
    };
    EXPECT_EQ(label(0), std::to_string(first));
    EXPECT_EQ(label(9), std::to_string(first + 9));
    EXPECT_EQ(label(LevelTab::MAIN_BUTTONS), std::to_string(8 * (lastSection - 1) + 1))
        << "its first fall stage";
}

TEST_F(LevelsPanelTest, AClosedVideoLeavesTheSectionLocked) {
    Launch(AdsOutcome::CLOSE);
    Open();
    ASSERT_TRUE(UI::ClickButton("unlockBtn2"));
    engine->RunHeadless(8);
    // Both sides are checked, since a flag stored by mistake would open the section at the next
    // start even with the tab still locked now.
    EXPECT_FALSE(panel->levelTabs[1]->isUnlocked);
    EXPECT_FALSE(Flag("LVL_TAB_LOCK_2"));
}

TEST_F(LevelsPanelTest, AWonLevelTurnsCorrectAndOpensTheNextOneWhichCanBeReplayed) {
    Launch();
    GameController* game = GameController::Instance();
    game->StartGame();
    game->Go();
    // Completion is called directly, so the test needs no bridge that holds.
    game->LevelCompleted();
    ASSERT_TRUE(LevelProgressionSender::IsLevelComp(1));
    game->OnNextClicked();
    ASSERT_EQ(LevelControl::GetLevelNumber(), 2);
    game->MainMenu();
    engine->RunFrames(2);
    Open();
    EXPECT_EQ(States(1), "CPLLLLLLLL");

    // A locked button does nothing; the won one replays level 1.
    Btn(1, 2).OnClick();
    // The counter still holds 2 from the win, so a locked button that reacted would show as level
    // 3 here.
    EXPECT_EQ(LevelControl::GetLevelNumber(), 2);
    EXPECT_TRUE(ViewControl::Instance()->levelsPanelView->activeSelf());
    ASSERT_TRUE(UI::ClickButton("lvlBtn1"));
    EXPECT_EQ(LevelControl::GetLevelNumber(), 1) << "the chosen level becomes the counter";
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    EXPECT_FALSE(ViewControl::Instance()->levelsPanelView->activeSelf());
    EXPECT_TRUE(LevelProgressionSender::IsLevelComp(1)) << "still completed";
}

TEST_F(LevelsPanelTest, TheFallPageIsTwoSectionsBeforeTheLastOpenOneAndNeverBeforeTheFirst) {
    struct Case {
        int openSections, page;
    };
    for (Case c : {Case{1, 0}, Case{2, 0}, Case{3, 0}}) {
        Launch();
        // Section 1 is open from the start, so only the sections from 2 on are opened. With 3
        // open, the last has page index 2 and two before it is 0; with 1 or 2 open the result
        // would be negative and has to stop at 0.
        for (int tab = 2; tab <= c.openSections; ++tab)
            panel->SaveTabAsUnlock(tab);
        panel->SetFallPage();
        engine->RunFrames(2);
        EXPECT_EQ(panel->scrollSnapRect->currentPage(), c.page) << c.openSections;
        Relaunch();
    }
}

} // namespace
} // namespace spanfall
