/*
 * Drives the main scene by button names, direct controller calls and injected keys, and checks
 * after the moves which screens are active and what GameStatus::status holds. Launch fills the
 * `game` and `view` pointers that the helpers and test bodies read, so it has to run before either
 * is used. Shown and Messages turn the active objects into one string, so a single comparison
 * catches both a missing screen and one left open. Progress lives in the preferences, so a test
 * that needs a certain saved level writes it before Launch.
 */
#include "engine/input/Input.h"
#include "engine/platform/PrefsStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/UI.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/levels/LvlObj.h"
#include "game/presentation/ViewControl.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace spanfall {
namespace {

using GameData = Constants::GameData;

/// The real main scene over the shipped levels, with its screens, driven by button names
/// as the scenario runner presses them.
class ScreensTest : public GameFixture {
protected:
    /// `tutorialDone` false is a fresh install, whose level 1 opens the tutorial pages.
    void Launch(bool tutorialDone = true, const std::string& cohort = "LEADERBOARD") {
        // The key is set here but not cleared, so Launch(false) relies on no earlier launch having
        // stored it.
        if (tutorialDone)
            PrefsStore::SetInt(GameData::TUTORIAL_FINISHED_KEY, 1);
        LaunchMainScene(cohort);
        // Taken again at each launch, so that after Relaunch the test works with the new scene's
        // instances.
        game = GameController::Instance();
        view = ViewControl::Instance();
    }

    /// The screens shown now, by name, in a fixed order.
    std::string Shown() const {
        std::string out;
        // The order of this list, not the order of opening, decides the order of names, so
        // expected strings have to follow it. Names are joined by one space, and nothing shown
        // gives an empty string.
        for (const Handle<SceneObject>* s :
             {&view->mainView, &view->gamePlayView, &view->fallModePlayView, &view->completeView,
              &view->failView, &view->skipStageView, &view->skipStageViewFall, &view->rankView,
              &view->shopView, &view->tutorialView, &view->confetti, &view->bonusLvlUnlock}) {
            if (*s && (*s)->activeSelf())
                out += (out.empty() ? "" : " ") + (*s)->name;
        }
        return out;
    }
    /// The passing messages over the level shown now: the difficulty banner and the mode alert.
    std::string Messages() const {
        std::string out;
        for (const char* name : {"difficultTxtParent", "modeAlertObj"}) {
            SceneObject* o = UI::FindWidget(name);
            // Asks activeInHierarchy where Shown asks activeSelf: a message inside a hidden parent
            // does not count as shown.
            if (o && o->activeInHierarchy())
                out += (out.empty() ? "" : " ") + std::string(name);
        }
        return out;
    }
    bool Click(const std::string& name) {
        bool clicked = UI::ClickButton(name);
        // The frame runs after the press is recorded, so the caller gets whether the button took
        // the press but sees the state one frame later.
        engine->RunFrames(1);
        return clicked;
    }

    GameController* game = nullptr;
    ViewControl* view = nullptr;
};

TEST_F(ScreensTest, TheRoadOfAMainLevelThroughItsScreens) {
    Launch();
    EXPECT_EQ(Shown(), "mainView");
    EXPECT_EQ(GameStatus::status, Status::NONE);

    ASSERT_TRUE(Click("startGameBtn"));
    EXPECT_EQ(Shown(), "gamePlayView");
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    EXPECT_TRUE(view->playBtn->gameObject().activeSelf());
    EXPECT_FALSE(view->beamSelectionBtn->activeSelf()) << "beam kinds from level 4";

    ASSERT_TRUE(Click("playBtn"));
    EXPECT_EQ(GameStatus::status, Status::RUNNING);
    EXPECT_FALSE(view->playBtn->gameObject().activeSelf());
    EXPECT_FALSE(view->undoBtn->gameObject().activeSelf());
    EXPECT_FALSE(view->hintButton->activeSelf());

    RunUntilStatus(Status::GAMEOVER, 7); // nothing built: the load falls
    // An assert rather than an expect, because the retry below makes sense only from a lost level.
    ASSERT_EQ(GameStatus::status, Status::GAMEOVER);
    EXPECT_EQ(Shown(), "gamePlayView failView skipStageView")
        << "the play screen stays under the fail screen";

    ASSERT_TRUE(Click("retryBtn"));
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    EXPECT_EQ(Shown(), "gamePlayView");
    EXPECT_TRUE(view->playBtn->gameObject().activeSelf());
    EXPECT_TRUE(view->undoBtn->gameObject().activeSelf());

    ASSERT_TRUE(Click("playBtn"));
    // Nothing is built in this run either, so waiting would lose the level again; the direct call
    // brings the win.
    game->LevelCompleted(); // as the end timer does once the load rests
    EXPECT_EQ(GameStatus::status, Status::COMPLETE);
    EXPECT_EQ(Shown(), "completeView confetti");

    game->OnNextClicked(); // the complete panel's next
    // A loss, a retry and a win lead to level number 2, so only the win has moved the count on.
    EXPECT_EQ(LevelControl::GetLevelNumber(), 2);
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    EXPECT_EQ(Shown(), "gamePlayView");
    EXPECT_FALSE(view->undoBtn->interactable) << "nothing to undo on a new level";

    ASSERT_TRUE(Click("gpHomeBtn"));
    EXPECT_EQ(GameStatus::status, Status::NONE);
    EXPECT_EQ(Shown(), "mainView");
}

TEST_F(ScreensTest, TheFirstTutorialHoldsLevelOneUntilItsPagesAreDone) {
    Launch(false);
    ASSERT_TRUE(Click("startGameBtn"));
    EXPECT_EQ(GameStatus::status, Status::TUTORIAL);
    EXPECT_EQ(Shown(), "gamePlayView tutorialView");
    ASSERT_TRUE(Click("tutorialPage0NextBtn"));
    ASSERT_TRUE(Click("tutorialPage1NextBtn"));
    // Two of the three pages are done; checking here catches a tutorial that lets go a page early.
    EXPECT_EQ(GameStatus::status, Status::TUTORIAL);
    ASSERT_TRUE(Click("tutorialPage2NextBtn"));
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    EXPECT_EQ(PrefsStore::GetInt(GameData::TUTORIAL_FINISHED_KEY), 1);

    // The second start goes through the menu to show that a finished tutorial stays finished, not
    // just that its pages have closed.
    game->MainMenu();
    ASSERT_TRUE(Click("startGameBtn"));
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    EXPECT_EQ(Shown(), "gamePlayView");
}

TEST_F(ScreensTest, TheBeamIntroductionsShowOnce) {
    Launch();
    game->InitLevelFromBtn(4, true);
    EXPECT_TRUE(view->ironBeamIntro->activeSelf());
    EXPECT_TRUE(view->beamSelectionBtn->activeSelf());
    // The preference is already written while the introduction is open, before its close button is
    // pressed.
    EXPECT_EQ(PrefsStore::GetInt(GameData::BEAMINTRO), 1);
    ASSERT_TRUE(Click("ironBeamIntroCloseBtn"));
    EXPECT_FALSE(view->ironBeamIntro->activeSelf());
    // Two ways back into level 4 are tried, Go with Restart and then a new choice of the level,
    // and neither may bring the introduction back.
    game->Go();
    game->Restart();
    EXPECT_FALSE(view->ironBeamIntro->activeSelf()) << "a retry of level 4 does not show it again";
    game->InitLevelFromBtn(4, true);
    EXPECT_FALSE(view->ironBeamIntro->activeSelf());

    LevelControl::level = 10; // level number 11, as a famous building: no super-beam introduction
    // The famous level must neither show the introduction nor use it up: BEAMINTR_1 stays 0, so
    // the main level 11 chosen next can still show it.
    game->InitFamousLevel(1, true);
    EXPECT_FALSE(view->superBeamIntro->activeSelf());
    EXPECT_EQ(PrefsStore::GetInt(GameData::BEAMINTR_1), 0);
    game->InitLevelFromBtn(11, true);
    EXPECT_TRUE(view->superBeamIntro->activeSelf());
    EXPECT_TRUE(view->superBeams->activeSelf());
    EXPECT_EQ(PrefsStore::GetInt(GameData::BEAMINTR_1), 1);
}

TEST_F(ScreensTest, BonusOfferFromLevelTenAndOnEveryFifth) {
    Launch();
    struct Case {
        int level;
        bool offer;
    };
    // The cases sit around both conditions: 5 is a multiple of five but below ten, 9 is the last
    // level before the offer starts, and 10 and 15 meet both.
    for (Case c : {Case{5, false}, Case{9, false}, Case{10, true}, Case{15, true}}) {
        game->InitLevelFromBtn(c.level, true);
        EXPECT_EQ(view->bonusLvlUnlock->activeSelf(), c.offer) << "level " << c.level;
        EXPECT_EQ(view->leaderboardBtnGP->activeSelf(), c.level > 4);
    }
}

TEST_F(ScreensTest, TheShopFreezesTheRunAndGivesBackScreenAndStatus) {
    Launch();
    game->StartGame();
    game->Go();
    // Gives the load time to start moving, so that its stillness later can be put down to the
    // shop.
    engine->RunFrames(30);
    ASSERT_EQ(GameStatus::status, Status::RUNNING);
    LvlObj* load = LevelControl::Instance()->currentLevel->lvlObjs.front().Get();
    view->ShopViewEnable();
    EXPECT_EQ(GameStatus::status, Status::SHOP);
    EXPECT_EQ(Shown(), "shopView");
    EXPECT_FALSE(view->mainCamera->activeSelf());
    EXPECT_TRUE(view->shopCamera->activeSelf());
    // Sampled once the shop is open. The comparisons after 60 frames are exact, without a
    // tolerance, because a frozen run may not advance by even one step.
    Vector3 frozen = load->transform().position();
    float gameTime = Time::time();
    engine->RunFrames(60);
    EXPECT_EQ(load->transform().position(), frozen);
    EXPECT_EQ(Time::time(), gameTime);
    ASSERT_TRUE(Click("shopViewCloseBtn"));
    EXPECT_EQ(GameStatus::status, Status::RUNNING);
    EXPECT_EQ(Shown(), "gamePlayView");
    EXPECT_TRUE(view->mainCamera->activeSelf());
    // The status alone would not prove that the run goes on, so the load has to leave its frozen
    // position too.
    engine->RunFrames(10);
    EXPECT_NE(load->transform().position(), frozen);

    game->LevelCompleted();
    ASSERT_EQ(GameStatus::status, Status::COMPLETE);
    // This visit starts from a won level, which shows that the shop gives back whatever it found
    // and not a fixed RUNNING with the play screen.
    view->ShopViewEnable();
    view->ShopViewDisable();
    EXPECT_EQ(GameStatus::status, Status::COMPLETE);
    EXPECT_EQ(Shown(), "completeView confetti");
}

TEST_F(ScreensTest, OnlyTheFirstTouchOnThePlayFieldHidesTheDecorations) {
    Launch();
    game->StartGame();
    ASSERT_FALSE(view->hideGroupOnGP.empty());
    SceneObject* hint = view->hideGroupOnGP.front().Get();
    EXPECT_TRUE(hint->activeSelf());
    view->OnScreenTouched();
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(view->isShowed);
    // Switched back on by hand, since otherwise the hint would be off whether or not the second
    // touch hid anything.
    hint->SetActive(true);
    view->OnScreenTouched();
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(ScreensTest, TheInterleavingCohortHasNoFallModeButtonOnTheMenu) {
    Launch(true, "COUNTER_C13");
    EXPECT_FALSE(view->fallModeBtnMain->activeSelf());
    // The cohort is handed over when the scene is launched, so trying another one takes a new
    // launch.
    Relaunch();
    Launch(true, "LEADERBOARD");
    EXPECT_TRUE(view->fallModeBtnMain->activeSelf());
}

TEST_F(ScreensTest, EscapeClosesTheShopThenGoesHome) {
    Launch();
    game->StartGame();
    // Press and release get a frame each, so the next call arrives as a new key press and not as a
    // key still held.
    auto escape = [&] {
        Input::InjectKey(Key::Escape, true);
        engine->RunFrames(1);
        Input::InjectKey(Key::Escape, false);
        engine->RunFrames(1);
    };
    view->ShopViewEnable();
    escape();
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    EXPECT_EQ(Shown(), "gamePlayView");
    escape();
    EXPECT_EQ(GameStatus::status, Status::NONE);
    EXPECT_EQ(Shown(), "mainView");
}

TEST_F(ScreensTest, EscapeKeepsTheBeamsWhenTheClearQuestionIsOpenAndThePlayScreenReturnsWithoutIt) {
    Launch();
    game->StartGame();
    // The widget is looked up anew on each call, and a missing one counts as closed.
    auto questionOpen = [] {
        SceneObject* q = UI::FindWidget("resetConfirmView");
        return q && q->activeInHierarchy();
    };
    view->resetConfirmView->SetActive(true);
    PressKey(Key::Escape);
    EXPECT_FALSE(questionOpen()) << "the question is answered the safe way";
    EXPECT_EQ(GameStatus::status, Status::PLAYING) << "and only the question closes";
    // The question is left open on the way to the menu. The check waits until StartGame has
    // brought the play screen back, when a question still switched on would be visible again.
    view->resetConfirmView->SetActive(true);
    game->MainMenu();
    game->StartGame();
    EXPECT_EQ(Shown(), "gamePlayView");
    EXPECT_FALSE(questionOpen()) << "a play screen shown again opens without the old question";
}

TEST_F(ScreensTest, EveryWayOutOfALossLeavesNeitherTheFailCardNorTheSkipOffer) {
    struct Mode {
        const char* cohort;
        int levelNumber;
        const char* playScreen;
        const char* lostScreens;
        const char* retryBtn;
        const char* skipBtn;
    };
    // Each row holds a cohort, a level number counted from 1, the screens expected while playing
    // and after the loss, and the retry and skip buttons belonging to that play screen.
    const Mode modes[] = {
        {"LEADERBOARD", 2, "gamePlayView", "gamePlayView failView skipStageView", "gpRetryBtn",
         "skipStageViewSkipBtn"},
        {"COUNTER_C13", 11, "fallModePlayView", "fallModePlayView failView skipStageViewFall", "fallRetryBtn",
         "skipStageViewFallSkipBtn"},
    };
    enum class Way { CARD_RETRY, SCREEN_RETRY, R_KEY, SKIP_VIDEO };
    const std::pair<Way, const char*> ways[] = {{Way::CARD_RETRY, "the fail card's retry"},
                                                {Way::SCREEN_RETRY, "the play screen's retry"},
                                                {Way::R_KEY, "the R key"},
                                                {Way::SKIP_VIDEO, "a watched skip video"}};
    for (const Mode& mode : modes) {
        for (auto [way, name] : ways) {
            SCOPED_TRACE(std::string(mode.playScreen) + ", " + name);
            Relaunch();
            // The stored counter starts at zero, so level number 11 is saved as 10. It is written
            // again in each round because the skip video moves the level on, which would otherwise
            // carry over into the next round.
            PrefsStore::SetInt(GameData::LEVEL_COUNTER_KEY, mode.levelNumber - 1);
            Launch(true, mode.cohort);
            ASSERT_TRUE(TapWidget("startGameBtn"));
            // The main mode loses through the real fall of the load, while fall mode is failed by
            // a direct call; both must end in the same status.
            if (GameStatus::ISMAINMODE()) {
                ASSERT_TRUE(TapWidget("playBtn"));
                RunUntilStatus(Status::GAMEOVER, 8); // nothing built: the load falls
            } else {
                engine->RunFrames(10);
                game->FailFallMode(); // as fall mode does when the removals are spent
            }
            ASSERT_EQ(GameStatus::status, Status::GAMEOVER);
            ASSERT_EQ(Shown(), mode.lostScreens);

            switch (way) {
            case Way::CARD_RETRY:
                ASSERT_TRUE(TapWidget("retryBtn"));
                break;
            case Way::SCREEN_RETRY:
                ASSERT_TRUE(TapWidget(mode.retryBtn));
                break;
            case Way::R_KEY:
                PressKey(Key::R);
                break;
            case Way::SKIP_VIDEO:
                ASSERT_TRUE(TapWidget(mode.skipBtn));
                break;
            }
            engine->RunFrames(10);
            EXPECT_EQ(Shown(), mode.playScreen);
            // A retry keeps the number and a skip adds one: 2 becomes 3 and 11 becomes 12. The
            // play screen is expected to be the same one after the skip, so one name per mode is
            // enough.
            EXPECT_EQ(LevelControl::GetLevelNumber(), mode.levelNumber + (way == Way::SKIP_VIDEO ? 1 : 0));
            EXPECT_NE(GameStatus::status, Status::GAMEOVER);
        }
    }
}

TEST_F(ScreensTest, TheDifficultyBannerAndTheModeAlertPassWithTheirMoment) {
    PrefsStore::SetInt(GameData::LEVEL_COUNTER_KEY, 15); // level number 16: main level 11 in the cohort
    // Marks the super-beam introduction as already shown, since main level 11 would otherwise be
    // its moment to appear.
    PrefsStore::SetInt(GameData::BEAMINTR_1, 1);
    Launch(true, "COUNTER_C13");
    ASSERT_TRUE(TapWidget("startGameBtn"));
    EXPECT_EQ(Messages(), "difficultTxtParent modeAlertObj");
    EXPECT_TRUE(UI::FindWidget("buildModeObj")->activeSelf());
    // The checks fall 110 and 160 frames after the first look: by the first the banner must be
    // gone with the alert still up, by the second both are gone.
    engine->RunFrames(110);
    EXPECT_EQ(Messages(), "modeAlertObj") << "the banner greets the level, then fades";
    engine->RunFrames(50);
    EXPECT_EQ(Messages(), "") << "the alert goes a little later";
    ASSERT_TRUE(TapWidget("playBtn"));
    EXPECT_EQ(Messages(), "");
}

TEST_F(ScreensTest, TheBonusOfferLeavesWithItsLevel) {
    Launch();
    game->InitLevelFromBtn(10, true);
    ASSERT_EQ(Shown(), "gamePlayView bonusLvlUnlock");
    game->InitLevelFromBtn(3, true);
    EXPECT_EQ(Shown(), "gamePlayView") << "level 3 has no offer, whatever came before";
    // Brings the offer back so that the step to 11 also starts with it open; leaving forwards must
    // clear it just as going back to level 3 did.
    game->InitLevelFromBtn(10, true);
    game->InitLevelFromBtn(11, true);
    EXPECT_EQ(Shown(), "gamePlayView");
}

} // namespace
} // namespace spanfall
