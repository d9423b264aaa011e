/*
 * Checks how the game flow picks a level and moves its status between setup, running, won and
 * lost. Build sets up a cohort and a list of small levels, the tests then call the controller as
 * buttons and contacts would, and time is run headless where a delayed call matters. Many checks
 * ask whether a named delayed call is pending, so they see what was scheduled without waiting for
 * it. The status is static and shared by the controller and the tests.
 */
#include "game/flow/GameController.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Clock.h"
#include "game/core/GameStatus.h"
#include "game/levels/EndTimer.h"
#include "game/levels/FlowFixture.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/levels/LvlObj.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

// In this cohort fall stages are mixed in among the main levels; the table below gives the
// pattern.
constexpr const char* INTERLEAVING = "COUNTER_C13";

// One row of that table: the counter's level number and cohort, and the mode and level they must
// lead to.
struct ChoiceCase {
    int levelNumber;
    bool interleaving;
    GameMode mode;
    int level; ///< main level number, or fall stage
};

class LevelChoiceTest : public FlowFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LevelChoiceTest, LevelNumberPicksModeAndLevel) {
    const ChoiceCase& c = GetParam();
    Build(c.interleaving ? INTERLEAVING : "", Numbered(30));
    // The store counts from zero, so level number 11 is saved as 10.
    LevelControl::SaveLevel(c.levelNumber - 1);
    game->InitLevel(false);
    EXPECT_EQ(GameStatus::gameMode, c.mode);
    if (c.mode == GameMode::NORMAL) {
        EXPECT_EQ(CurrentTitle(), "L" + std::to_string(c.level));
    } else {
        // Main levels and fall stages have counters of their own, so this number is not the level
        // number: 21 gives stage 6.
        EXPECT_EQ(levels->GetFallLevelNumber(), c.level);
        // In the cohort every authored level is a fall stage, in order.
        EXPECT_EQ(CurrentTitle(), "L" + std::to_string(c.level));
    }
}

// In the cohort the first ten numbers are main levels; after that five fall stages and five main
// levels take turns. Number 16 comes after five stages, so it is main level 16 - 5 = 11. Number 21
// comes after fifteen main levels, so it is stage 21 - 15 = 6. Number 26 is main level 26 - 10 =
// 16. Outside the cohort the number is the level. The rows sit on both ends of each block, where
// an off-by-one would show.
INSTANTIATE_TEST_SUITE_P(
    WorkedTable, LevelChoiceTest,
    ::testing::Values(
        ChoiceCase{1, true, GameMode::NORMAL, 1}, ChoiceCase{10, true, GameMode::NORMAL, 10},
        ChoiceCase{11, true, GameMode::FALLMODE, 1}, ChoiceCase{15, true, GameMode::FALLMODE, 5},
        ChoiceCase{16, true, GameMode::NORMAL, 11}, ChoiceCase{20, true, GameMode::NORMAL, 15},
        ChoiceCase{21, true, GameMode::FALLMODE, 6}, ChoiceCase{25, true, GameMode::FALLMODE, 10},
        ChoiceCase{26, true, GameMode::NORMAL, 16}, ChoiceCase{30, true, GameMode::NORMAL, 20},
        ChoiceCase{31, true, GameMode::FALLMODE, 11}, ChoiceCase{35, true, GameMode::FALLMODE, 15},
        ChoiceCase{11, false, GameMode::NORMAL, 11}, ChoiceCase{16, false, GameMode::NORMAL, 16}),
    [](const auto& info) {
        // Test names must be unique within the suite, and 11 and 16 appear in both cohorts, so the
        // cohort goes into the name.
        return std::string(info.param.interleaving ? "Cohort" : "Other") + "_n" +
               std::to_string(info.param.levelNumber);
    });

TEST_F(FlowFixture, StartUpFallStageWaitsForPlayButNextLevelReleasesIt) {
    // Saved before Build, because the level is picked from the store at start-up.
    LevelControl::SaveLevel(10); // level number 11: fall stage 1 in the cohort
    Build(INTERLEAVING, Numbered(30));
    ASSERT_EQ(GameStatus::gameMode, GameMode::FALLMODE);
    engine->RunHeadless(0.5);
    EXPECT_EQ(GameStatus::status, Status::NONE);

    game->NextLevel();
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    // A fall stage reached by NextLevel goes on to RUNNING by itself after a short delay, with no
    // call to Go.
    engine->RunHeadless(0.12);
    EXPECT_EQ(GameStatus::status, Status::RUNNING);
}

TEST_F(FlowFixture, RatingPromptOnlyAfterLevelThree) {
    // Level 4 is the counterexample: it is completed the same way and schedules CallFS too, but no
    // rating prompt.
    for (int levelNumber : {3, 4}) {
        Build("", Numbered(8));
        LevelControl::SaveLevel(levelNumber - 1);
        game->InitLevel(false);
        game->StartGame();
        game->Go();
        game->LevelCompleted();
        EXPECT_EQ(GameStatus::status, Status::COMPLETE);
        EXPECT_EQ(game->IsInvoking("CallApprater"), levelNumber == 3) << "level " << levelNumber;
        EXPECT_TRUE(game->IsInvoking("CallFS"));
        Relaunch();
    }
}

TEST_F(FlowFixture, LoseContactAfterLossOnlySchedulesAnotherInterstitial) {
    // The gap level is lost without help, as nothing is built across it before Go. The others only
    // fill the list.
    Build("", {GapLevel("gap"), GroundLevel("b"), GroundLevel("c"), GroundLevel("d"), GroundLevel("e"),
               GroundLevel("f")});
    game->StartGame();
    game->Go();
    double t = RunUntil([] { return GameStatus::status == Status::GAMEOVER; }, 3);
    ASSERT_EQ(GameStatus::status, Status::GAMEOVER) << "after " << t << " s";
    EXPECT_TRUE(game->IsInvoking("CallFSFail"));
    EXPECT_FALSE(endTimer->IsInvoking());
    // Lets the pending request run out, so that the one found after the second GameOver must be
    // new.
    engine->RunHeadless(0.6); // the first interstitial request has run
    EXPECT_FALSE(game->IsInvoking("CallFSFail"));

    game->GameOver();
    EXPECT_EQ(GameStatus::status, Status::GAMEOVER);
    EXPECT_TRUE(game->IsInvoking("CallFSFail"));
    // A lost level cannot be won any more.
    game->LevelCompleted();
    EXPECT_EQ(GameStatus::status, Status::GAMEOVER);
}

TEST_F(FlowFixture, BonusLevelLoseContactCompletesThreeSecondsLater) {
    LevelControl::SaveLevel(4); // level number 5: a bonus level outside the cohort
    Build("", Numbered(8));
    ASSERT_TRUE(levels->isBonusLvl);
    game->StartGame();
    game->Go();
    EXPECT_FALSE(endTimer->gameObject().activeSelf());
    // On a bonus level a lost contact is no loss: the level keeps running, no fail interstitial is
    // scheduled, and completion follows.
    game->GameOver();
    EXPECT_EQ(GameStatus::status, Status::RUNNING);
    EXPECT_FALSE(game->IsInvoking("CallFSFail"));
    double t = RunUntil([] { return GameStatus::status == Status::COMPLETE; }, 4);
    EXPECT_EQ(GameStatus::status, Status::COMPLETE);
    // The margin of 0.03 s leaves room for the time advancing in steps.
    EXPECT_NEAR(t, 3.0, 0.03);
}

TEST_F(FlowFixture, HomeFromLostLevelResetsItAndShowsTheMenu) {
    Build("", {GapLevel("gap"), GroundLevel("b"), GroundLevel("c"), GroundLevel("d"), GroundLevel("e"),
               GroundLevel("f")});
    // The same object is looked at before and after, so the test sees the level put back in place.
    LvlObj* load = Current()->lvlObjs.front().Get();
    Vector3 authored = load->transform().position();
    game->StartGame();
    game->Go();
    RunUntil([] { return GameStatus::status == Status::GAMEOVER; }, 3);
    ASSERT_EQ(GameStatus::status, Status::GAMEOVER);
    // Makes sure the load really fell; otherwise the position check after the reset would pass
    // without proving anything.
    ASSERT_GT(Vector3::Distance(load->transform().position(), authored), 5.0f);

    game->MainMenu();
    EXPECT_EQ(GameStatus::status, Status::NONE);
    // With no name given this asks for any pending call, so nothing delayed from the lost level
    // can fire in the menu.
    EXPECT_FALSE(game->IsInvoking());
    EXPECT_EQ(load->transform().position(), authored);
    // Kinematic again, so gravity does not pull the load down before the next release.
    EXPECT_TRUE(load->rigidbody()->isKinematic());
}

TEST_F(FlowFixture, StatusFollowsTheRoadOfAMainLevel) {
    Build("", Numbered(8));
    EXPECT_EQ(GameStatus::status, Status::NONE);
    game->StartGame();
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    game->LevelCompleted(); // not running: ignored
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    game->Go();
    EXPECT_EQ(GameStatus::status, Status::RUNNING);
    // Restart goes back to setup on the same level and also drops a pending end timer, which could
    // otherwise end the next attempt.
    game->Restart();
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    EXPECT_FALSE(endTimer->IsInvoking());
    game->Go();
    game->LevelCompleted();
    EXPECT_EQ(GameStatus::status, Status::COMPLETE);
    game->GameOver(); // a late lose contact changes nothing but the interstitial
    EXPECT_EQ(GameStatus::status, Status::COMPLETE);

    game->OnNextClicked();
    // The counter has moved from 1 to 2, and the new level opens in setup without a stop at the
    // menu.
    EXPECT_EQ(LevelControl::GetLevelNumber(), 2);
    EXPECT_EQ(CurrentTitle(), "L2");
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
}

TEST_F(FlowFixture, GoActionRunsOncePerMainRelease) {
    Build("", Numbered(8));
    int calls = 0;
    // The action captures a local by reference, so it must not be called after this test;
    // ClearAction below removes it.
    game->SetGoAction([&] { ++calls; });
    game->StartGame();
    game->Go();
    // Each Go needs a return to setup first. Two releases give 2 calls, and the third, after
    // ClearAction, adds none.
    game->ResetToSetup();
    game->Go();
    EXPECT_EQ(calls, 2);
    game->ClearAction();
    game->ResetToSetup();
    game->Go();
    EXPECT_EQ(calls, 2);
}

TEST_F(FlowFixture, FamousLevelNeverAdvancesTheCounter) {
    Build("", Numbered(8), {GroundLevel("F1"), GroundLevel("F2")});
    // Famous buildings are numbered from one, so 2 opens the second of the list.
    game->InitFamousLevel(2, true);
    EXPECT_EQ(CurrentTitle(), "F2");
    EXPECT_TRUE(levels->isFamous);
    EXPECT_FALSE(levels->isBonusLvl);
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    // The call that would advance a main level leaves the stored number at 1 while a famous
    // building is open.
    levels->LevelNumberNext();
    EXPECT_EQ(LevelControl::GetLevelNumber(), 1);
    // Going home from a famous building prepares the main level behind the list.
    game->MainMenu();
    EXPECT_FALSE(levels->isFamous);
    EXPECT_EQ(CurrentTitle(), "L1");
}

TEST_F(FlowFixture, FamousBuildingAsFallStageStartsSixBelowItsNumber) {
    Build("", Numbered(8), {GroundLevel("F1"), GroundLevel("F2")});
    // With false the building opens as a fall stage, and 8 - 6 = 2 picks F2. It then starts
    // running by itself, as a fall stage reached by NextLevel does.
    game->InitFamousLevel(8, false);
    EXPECT_EQ(GameStatus::gameMode, GameMode::FALLMODE);
    EXPECT_TRUE(levels->isFamous);
    EXPECT_EQ(levels->GetFallLevelNumber(), 2);
    EXPECT_EQ(CurrentTitle(), "F2");
    engine->RunHeadless(0.12);
    EXPECT_EQ(GameStatus::status, Status::RUNNING);
}

} // namespace
} // namespace spanfall
