/*
 * Plays fall stages in the running main scene and checks how they end: lost some time after the
 * last allowed removal, won when the load drops, or kept open when a removal is added or the stage
 * is left. The tests start a stage through the fixture, spend removals by double tap, then step
 * frames and read GameStatus, the counter text and the views. Singletons and beams are looked up
 * after StartStage, which builds the scene they belong to. Waiting times are taken from the game
 * clock, so they compare directly with the delay constants of FallModeControl.
 */
#include "game/modes/FallModeControl.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "game/construction/BridgeBeam.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/levels/LvlObj.h"
#include "game/modes/FallStageFixture.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/VisualControl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spanfall {
namespace {

// Timings are compared with a slack of three frames, 0.05 s, because a change of status is noticed
// only between frames.
constexpr double FRAME = 1.0 / 60;

// Takes the first level object, which is enough because the fixture's stages define a single load.
// Nothing is checked on the way, so a level must be loaded.
RigidBody& LoadBody() {
    return *LevelControl::Instance()->currentLevel->lvlObjs.front()->GetComponent<RigidBody>();
}

// An empty handle counts as hidden, and so does a screen that is active itself under an inactive
// parent.
bool Shown(const Handle<SceneObject>& screen) {
    return screen && screen->activeInHierarchy();
}

/// What the load does after the second removal of the ground stage, and when the stage is
/// then lost, in seconds after that removal.
struct AfterLastRemoval {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    /// Applied once right after the removal (`frame` 0) and on every later frame.
    void (*move)(RigidBody& load, int frame);
    double failsAfter;
};

class FallFailureTiming : public FallStageFixture, public ::testing::WithParamInterface<AfterLastRemoval> {};

TEST_P(FallFailureTiming, StageIsLostWhenTheLoadRestsOrAtTheLatestFiveSecondsAfterTheLastRemoval) {
    StartStage(GroundStage());
    FallModeControl& fall = *FallModeControl::Instance();
    BridgeBeam* first = Beam(0, 1);
    BridgeBeam* second = Beam(2, 3);
    BridgeBeam* third = Beam(4, 5);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(fall.totalDelete, 2);
    EXPECT_EQ(fall.deleteTxt->text(), "2");
    // A fall stage starts with stronger hinges; the first removal takes the extra away.
    EXPECT_FLOAT_EQ(third->startJoint->breakForce(),
                    third->totalBreakForce + BridgeBeam::fallModeBreakForceAdd);

    DoubleTap(*first);
    EXPECT_TRUE(first->IsBreaked());
    EXPECT_EQ(fall.deleteCount, 1);
    EXPECT_EQ(fall.deleteTxt->text(), "1");
    EXPECT_FLOAT_EQ(third->startJoint->breakForce(), third->totalBreakForce);
    RunSeconds(3); // one removal left: nothing is decided however long the load stands
    EXPECT_EQ(GameStatus::status, Status::RUNNING);

    DoubleTap(*second);
    ASSERT_TRUE(second->IsBreaked());
    EXPECT_EQ(fall.deleteTxt->text(), "0");
    const AfterLastRemoval& c = GetParam();
    // The double tap steps frames itself, so the clock is read after it has returned and the break
    // is confirmed.
    double removedAt = Time::time();
    int frame = 0;
    // The 7 s limit lies beyond the latest expected failure at 5 s. A stage that is never lost
    // then leaves the loop and fails the next expectation instead of hanging.
    while (GameStatus::status == Status::RUNNING && Time::time() - removedAt < 7) {
        c.move(LoadBody(), frame++);
        engine->RunFrames(1);
    }
    EXPECT_EQ(GameStatus::status, Status::GAMEOVER);
    EXPECT_NEAR(Time::time() - removedAt, c.failsAfter, 3 * FRAME);
    EXPECT_TRUE(Shown(ViewControl::Instance()->failView));
    EXPECT_FALSE(third->IsBreaked());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FallFailureTiming,
    ::testing::Values(
        AfterLastRemoval{"AtRest", [](RigidBody&, int) {}, FallModeControl::CALL_GAME_OVER_DELAY},
        // Thrown up, it is still in the air at 2 s and lies still by the re-check at 3 s.
        AfterLastRemoval{"ThrownUp",
                         [](RigidBody& load, int frame) {
                             // Given once only, since setting it on every frame would keep the
                             // load rising.
                             if (frame == 0)
                                 load.SetVelocity({0, 11, 0});
                         },
                         FallModeControl::CALL_GAME_OVER_DELAY + FallModeControl::RECHECK_DELAY},
        AfterLastRemoval{"NeverStill",
                         [](RigidBody& load, int frame) {
                             // Renewed on every frame, so friction cannot bring the load to rest.
                             // The speed does cross zero about every 31 frames, but not near the
                             // checks: frame 120 gives sin(12), about -0.54, and frame 180 gives
                             // sin(18), about -0.75.
                             load.SetVelocity({std::sin(frame * 0.1f), 0, 0});
                         },
                         FallModeControl::FORCE_GAME_OVER_DELAY}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FallStageFixture, LoadFallingAfterTheLastRemovalWinsAndCallsTheFailureOff) {
    StartStage(DropStage());
    BridgeBeam* aside = Beam(2, 3);
    BridgeBeam* deck = Beam(0, 1);
    ASSERT_TRUE(aside && deck);
    DoubleTap(*aside);
    ASSERT_TRUE(aside->IsBreaked());
    RunSeconds(1);
    EXPECT_EQ(GameStatus::status, Status::RUNNING) << "the beam aside, falling, is not the load";
    DoubleTap(*deck);
    ASSERT_EQ(FallModeControl::Instance()->deleteCount, 2);
    double removedAt = Time::time();
    double took = RunUntil([] { return GameStatus::status != Status::RUNNING; }, 6);
    ASSERT_EQ(GameStatus::status, Status::COMPLETE);
    // The load was still falling at the first check, so the stage was not lost then.
    EXPECT_GT(took, FallModeControl::CALL_GAME_OVER_DELAY);
    EXPECT_LT(took, FallModeControl::FORCE_GAME_OVER_DELAY);
    // Runs on to 1 s past the latest possible failure, counted from the removal. A win after 3 s
    // leaves 5 + 1 - 3 = 3 s to run, in which a failure still pending would replace the win.
    RunSeconds(FallModeControl::FORCE_GAME_OVER_DELAY + 1 - (Time::time() - removedAt));
    EXPECT_EQ(GameStatus::status, Status::COMPLETE);
    EXPECT_FALSE(Shown(ViewControl::Instance()->failView));
    EXPECT_TRUE(Shown(ViewControl::Instance()->completeView));
}

TEST_F(FallStageFixture, OneRemovalTooManyIsRefusedWithItsToast) {
    StartStage(GroundStage());
    BridgeBeam* third = Beam(4, 5);
    DoubleTap(*Beam(0, 1));
    DoubleTap(*Beam(2, 3));
    DoubleTap(*third);
    EXPECT_FALSE(third->IsBreaked());
    EXPECT_TRUE(third->gameObject().activeSelf());
    // The refused tap must not be counted either, so the count stays at the budget of two.
    EXPECT_EQ(FallModeControl::Instance()->deleteCount, 2);
    EXPECT_EQ(VisualControl::Instance()->errorVisualTxt->text(), "超出预算!");
}

TEST_F(FallStageFixture, AddedRemovalCallsThePendingFailureOffAndAllowsOneMore) {
    StartStage(GroundStage());
    FallModeControl& fall = *FallModeControl::Instance();
    DoubleTap(*Beam(0, 1));
    BridgeBeam* third = Beam(4, 5);
    DoubleTap(*Beam(2, 3));
    // One second is short of the first check at 2 s, so the failure is still pending when the
    // removal is added.
    RunSeconds(1);
    fall.AddDelete();
    EXPECT_EQ(fall.deleteTxt->text(), "1");
    // This ends about 6 s after the second removal, past the 5 s limit, so a failure that was not
    // called off would show.
    RunSeconds(FallModeControl::FORCE_GAME_OVER_DELAY);
    EXPECT_EQ(GameStatus::status, Status::RUNNING);

    DoubleTap(*third);
    EXPECT_TRUE(third->IsBreaked());
    double took = RunUntil([] { return GameStatus::status != Status::RUNNING; }, 6);
    EXPECT_EQ(GameStatus::status, Status::GAMEOVER);
    // The delay counts afresh from the third removal, not from the second.
    EXPECT_NEAR(took, FallModeControl::CALL_GAME_OVER_DELAY, 3 * FRAME);
}

TEST_F(FallStageFixture, RetryAndLeavingTheStageCallThePendingFailureOff) {
    StartStage(GroundStage());
    FallModeControl& fall = *FallModeControl::Instance();
    DoubleTap(*Beam(0, 1));
    DoubleTap(*Beam(2, 3));
    GameController::Instance()->Restart();
    RunSeconds(0.5);
    EXPECT_EQ(fall.deleteCount, 0);
    EXPECT_EQ(fall.deleteTxt->text(), "2");
    // Looked up again instead of kept from before the restart, so the check reads a beam of the
    // level that is current now.
    EXPECT_FALSE(Beam(0, 1)->IsBreaked());
    RunSeconds(FallModeControl::FORCE_GAME_OVER_DELAY + 1);
    EXPECT_EQ(GameStatus::status, Status::RUNNING);

    DoubleTap(*Beam(0, 1));
    DoubleTap(*Beam(2, 3));
    GameController::Instance()->FallModeBackSelection();
    RunSeconds(FallModeControl::FORCE_GAME_OVER_DELAY + 1);
    // A failure left pending would have turned the status to GAMEOVER and raised the fail view
    // over the selection.
    EXPECT_EQ(GameStatus::status, Status::NONE);
    EXPECT_FALSE(Shown(ViewControl::Instance()->failView));
    EXPECT_TRUE(Shown(ViewControl::Instance()->fallModeStageSelectionView));
}

} // namespace
} // namespace spanfall
