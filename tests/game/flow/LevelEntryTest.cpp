/*
 * Plays level number 2 to a win with a hint bought, leaves the complete panel in one of several
 * ways, and checks that the level strip and the hint button match the level then entered. Each way
 * is an EntryCase whose function clicks through the UI of the main scene, while the test body
 * stays the same. What one level leaves behind sits in the controllers and the prefs store, so the
 * order is fixed: store the level, launch, play, win, enter, then look.
 */
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/economy/CoinControl.h"
#include "game/economy/HintControl.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace spanfall {
namespace {

// Declared ahead because EntryCase takes the test in its function, while the class in turn names
// EntryCase as its parameter type.
class LevelEntryTest;

/// A way from the complete panel of a won level into the level that follows it (or the
/// same one again), as a player takes it.
struct EntryCase {
    const char* name;
    std::function<void(LevelEntryTest&)> enter;
    int expectLevelNumber;
};

class LevelEntryTest : public GameFixture, public ::testing::WithParamInterface<EntryCase> {
public:
    using GameFixture::engine;

    // Public, like engine above, because the entry lambdas are not members and can reach only the
    // public part of the test.
    void RestartGame() {
        Relaunch();
        LaunchMainScene();
    }

protected:
    /// Level number 2, past the tutorial, with one hint bought: something of the level
    /// before that the next one must not keep.
    void PlayLevelTwoWithAHint() {
        PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
        // The stored counter starts at 0, so 1 is level number 2. It is written before the launch,
        // for the scene to open on that level.
        LevelControl::SaveLevel(1);
        LaunchMainScene();
        ASSERT_TRUE(UI::ClickButton("startGameBtn"));
        engine->RunFrames(10);
        CoinControl::Instance()->AddCoin(100, true);
        ASSERT_TRUE(UI::ClickButton("hintButton"));
        ASSERT_EQ(HintControl::Instance()->currentHint, 1);
    }

    void Win() {
        // The win is called directly, with no wait for the end timer's verdict; the frames after
        // it bring up the panel the entries click on.
        GameController::Instance()->Go();
        GameController::Instance()->LevelCompleted();
        engine->RunFrames(300);
    }

    void ExpectStripAndHintFor(int levelNumber) {
        LevelControl& levels = *LevelControl::Instance();
        ASSERT_EQ(LevelControl::GetLevelNumber(), levelNumber);
        // The strip shows blocks of five. Level number 3 gives k = 2: the slots read 1 to 5, with
        // 0 and 1 complete, 2 current, 3 and 4 inactive.
        int k = (levelNumber - 1) % 5;
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            EXPECT_EQ(levels.lvlIndicatorTxts[i]->text(), std::to_string(levelNumber - k + i));
            Color expect = i < k ? levels.completeColor : i == k ? levels.currentColor : levels.inactiveColor;
            Color shown = levels.lvlIndicatorImgs[i]->color;
            EXPECT_TRUE(shown.r == expect.r && shown.g == expect.g && shown.b == expect.b);
        }
        Button* hint = UI::FindWidget<Button>("hintButton");
        ASSERT_TRUE(hint);
        EXPECT_TRUE(hint->gameObject().activeInHierarchy()) << "the hint button is not shown";
        EXPECT_TRUE(hint->interactable);
        EXPECT_EQ(UI::FindWidget<Text>("hintTxt")->text(), levelNumber == 2 ? "1/3" : "0/3")
            << "a new level starts with no hint used; a retry keeps the ones paid for";
    }
};

TEST_P(LevelEntryTest, TheLevelStripAndTheHintButtonShowTheLevelEntered) {
    PlayLevelTwoWithAHint();
    Win();
    GetParam().enter(*this);
    engine->RunFrames(30);
    ASSERT_TRUE(UI::FindWidget("playBtn")->activeInHierarchy()) << "not back on the play screen";
    ExpectStripAndHintFor(GetParam().expectLevelNumber);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LevelEntryTest,
    ::testing::Values(
        EntryCase{"NextAfterDecline", [](LevelEntryTest&) { ASSERT_TRUE(UI::ClickButton("noTnxBtn")); }, 3},
        EntryCase{"NextAfterAVideo",
                  [](LevelEntryTest& t) {
                      ASSERT_TRUE(UI::ClickButton("getxButton"));
                      t.engine->RunHeadless(2);
                      ASSERT_TRUE(UI::ClickButton("nextBtn"));
                  },
                  3},
        EntryCase{"Retry", [](LevelEntryTest&) { ASSERT_TRUE(UI::ClickButton("lvlCompRetryBtn")); }, 2},
        EntryCase{"HomeThenStart",
                  [](LevelEntryTest&) {
                      // The way forward without noTnxBtn or nextBtn: going home and starting again
                      // must also lead to level number 3.
                      ASSERT_TRUE(UI::ClickButton("lvlCompHomeBtn"));
                      ASSERT_TRUE(UI::ClickButton("startGameBtn"));
                  },
                  3},
        EntryCase{"RestartOfTheGame",
                  [](LevelEntryTest& t) {
                      ASSERT_TRUE(UI::ClickButton("noTnxBtn"));
                      t.RestartGame();
                      ASSERT_TRUE(UI::ClickButton("startGameBtn"));
                  },
                  3}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace spanfall
