/*
 * Checks the rank screen that GameController::ShowRank opens: the place, title, score and
 * competitor rows computed for a level number, and the name typed there. The tests set the stored
 * values and the static level, call ShowRank, run two frames and read the widgets' texts. The name
 * field writes to PrefsStore while it is being edited, with no save step.
 */
#include "game/meta/RankSystemControl.h"
#include "engine/input/Input.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/UI.h"
#include "game/core/Constants.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/ViewControl.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace spanfall {
namespace {

using R = RankSystemControl;

class RankSystemControlTest : public GameFixture {
protected:
    static std::string TextOf(const std::string& name) { return UI::FindWidget<Text>(name)->text(); }
    static bool RankShown() {
        SceneObject* view = ViewControl::Instance()->rankView.Get();
        return view && view->activeInHierarchy();
    }
};

TEST_F(RankSystemControlTest, PlaceImprovesWithEveryLevelAndTheTitleEveryTenLevels) {
    struct Row {
        int levelNumber;
        int place;
        const char* title;
    };
    // The place falls by less and less (24900, 24801, 24703), and the title changes on the tens: 9
    // is still Beginner, 10 is Builder. From 90 on the title is empty.
    const Row rows[] = {
        {1, 24900, "Beginner"}, {2, 24801, "Beginner"}, {3, 24703, "Beginner"},
        {9, 24136, "Beginner"}, {10, 24045, "Builder"}, {89, 20016, "Constructor"},
        {90, 20005, ""},        {95, 19965, ""},        {96, 19960, ""},
        {97, 19955, ""},        {5000, 30, ""},
    };
    // An old score that must be replaced, not added to: a sum would give 1284 on the first row
    // instead of 50.
    PrefsStore::SetInt(R::SCORE, 1234);
    PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
    LaunchMainScene("COUNTER_C13");
    GameController* game = GameController::Instance();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.levelNumber);
        // The static level counts from zero, so level number 10 is index 9.
        LevelControl::level = r.levelNumber - 1;
        // What follows a completed level in the interleaving cohort.
        game->ShowRank();
        engine->RunFrames(2);
        ASSERT_TRUE(RankShown());
        EXPECT_EQ(TextOf("rankPlaceTxt"), "#" + std::to_string(r.place));
        EXPECT_EQ(TextOf("rankNameTxt"), r.title);
        EXPECT_EQ(TextOf("totalKillTxt"), "50");
        EXPECT_EQ(PrefsStore::GetInt(R::SCORE, -1), 50) << "the interleaving cohort scores 50 each time";
        // The competitors from the place on, ten points apart from 50 above the score.
        for (int i = 0; i < 5; ++i) {
            std::string row = "rankItem" + std::to_string(i);
            EXPECT_EQ(TextOf(row + "NumberTxt"), "#" + std::to_string(r.place + i));
            int score = std::stoi(TextOf(row + "ScoreTxt"));
            // The first row may show 98 to 101 and the fifth 58 to 61, which leaves room for a
            // small variation around the ten-point steps.
            EXPECT_GE(score, 100 - 10 * i - 2);
            EXPECT_LE(score, 100 - 10 * i + 1);
            EXPECT_FALSE(TextOf(row + "NameTxt").empty());
        }
        // Hidden again, so that RankShown in the next row proves a fresh opening.
        ViewControl::Instance()->rankView->SetActive(false);
    }
    LevelControl::level = 2;
    game->ShowRank();
    engine->RunFrames(2);
    ASSERT_TRUE(TapWidget("rankContinueBtn"));
    EXPECT_FALSE(RankShown());
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    // Continue does not advance the level: index 2 was number 3 before the tap and still is.
    EXPECT_EQ(LevelControl::GetLevelNumber(), 3);
}

TEST_F(RankSystemControlTest, TheNameTypedOnTheRankScreenIsKeptUnlessItIsOnlySpaces) {
    PrefsStore::SetString(R::NAME, "Ann");
    LaunchMainScene("COUNTER_C13");
    GameController::Instance()->ShowRank();
    engine->RunFrames(2);
    EXPECT_EQ(UI::FindWidget<InputField>("rankNameInput")->text(), "Ann");
    ASSERT_TRUE(TapWidget("rankNameInput"));
    for (int i = 0; i < 3; ++i)
        PressKey(Key::Backspace);
    EXPECT_EQ(PrefsStore::GetString(R::NAME, "?"), "");
    Input::InjectText("  ");
    engine->RunFrames(1);
    EXPECT_EQ(PrefsStore::GetString(R::NAME, "?"), "") << "only spaces are not a name";
    // The field now holds the two earlier spaces as well, so the stored name shows trimming at
    // both ends.
    Input::InjectText("王芳 ");
    engine->RunFrames(1);
    EXPECT_EQ(PrefsStore::GetString(R::NAME, "?"), "王芳");
}

} // namespace
} // namespace spanfall
