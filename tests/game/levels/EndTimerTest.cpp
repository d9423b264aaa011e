#include "game/levels/EndTimer.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Clock.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/FlowFixture.h"
#include "game/levels/Level.h"
#include "game/levels/LvlObj.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spanfall {
namespace {

constexpr double FRAME = 1.0 / 60;

/// The end timer against loads that really move, on real physics. Times are measured from Go.
class EndTimerTest : public FlowFixture {
protected:
    void BuildWith(LevelFile level) {
        std::vector<LevelFile> list(6, GroundLevel("filler"));
        list[0] = std::move(level);
        Build("", list);
        game->StartGame();
        load = Current()->lvlObjs.front().Get();
    }
    /// Go, then `push` once the level has released the load; the time of the verdict.
    double GoAndWaitForVerdict(const std::function<void(RigidBody&)>& push = {}) {
        game->Go();
        double start = Time::time();
        RunUntil([&] { return !load->rigidbody()->isKinematic(); }, 0.5);
        if (push)
            push(*load->rigidbody());
        RunUntil([] { return GameStatus::status != Status::RUNNING; }, 8);
        return Time::time() - start;
    }
    /// The gap with a solid ledge under it, its top at `top`, well above the lose volume.
    static LevelFile LedgeLevel(float top) {
        LevelFile level = GapLevel("ledge");
        BodyDef ledge;
        ledge.size = {6, 1, 6};
        ledge.position = {0, top - 0.5f, 0};
        level.scenery = {SceneryDef{ledge, true}};
        return level;
    }
    LvlObj* load = nullptr;
};

TEST_F(EndTimerTest, LoadAtRestWinsAtTheFirstCheck) {
    BuildWith(GroundLevel("rest"));
    double t = GoAndWaitForVerdict();
    EXPECT_EQ(GameStatus::status, Status::COMPLETE);
    EXPECT_NEAR(t, 3.0, FRAME + 1e-6);
    EXPECT_FALSE(endTimer->IsInvoking()); // the forced completion was cancelled with it
}

TEST_F(EndTimerTest, LoadComingToRestLaterWinsAtTheNextHalfSecondCheck) {
    BuildWith(GroundLevel("slide"));
    double restedAt = -1;
    double t = GoAndWaitForVerdict([&](RigidBody& body) {
        // Slides on the ground and stops by friction after the first check.
        body.SetVelocity({12, 0, 0});
        double start = Time::time();
        RunUntil([&] { return body.velocity().Magnitude() <= LvlObj::MIN_VELOCITY_CHECK; }, 6);
        restedAt = Time::time() - start;
    });
    ASSERT_EQ(GameStatus::status, Status::COMPLETE);
    ASSERT_GT(restedAt, 0);
    // The win comes at a check, 3 s + k × 0.5 s, and not before the load stopped.
    double k = (t - 3.0) / 0.5;
    EXPECT_GE(k, 0.5);
    EXPECT_NEAR(k, std::round(k), 2 * FRAME / 0.5);
    EXPECT_LT(t, 6.0 - FRAME);
}

TEST_F(EndTimerTest, LoadRollingForeverWinsAtSixSeconds) {
    LevelFile level = GroundLevel("roll");
    level.loads[0].shape = ShapeKind::SPHERE;
    BuildWith(level);
    double t = GoAndWaitForVerdict([](RigidBody& ball) {
        ball.SetVelocity({1.5f, 0, 0});
        ball.SetAngularVelocity({0, 0, -3}); // rolling without slipping (radius 0.5)
    });
    EXPECT_EQ(GameStatus::status, Status::COMPLETE);
    EXPECT_NEAR(t, 6.0, 2 * FRAME);
    EXPECT_TRUE(load->IsMoving());
}

TEST_F(EndTimerTest, LoseContactFirstLosesAndStopsTheTimer) {
    BuildWith(GapLevel("gap"));
    double t = GoAndWaitForVerdict();
    EXPECT_EQ(GameStatus::status, Status::GAMEOVER);
    EXPECT_LT(t, 3.0);
    EXPECT_FALSE(endTimer->IsInvoking());
    EXPECT_TRUE(game->IsInvoking("CallFSFail"));
    engine->RunHeadless(4);
    EXPECT_EQ(GameStatus::status, Status::GAMEOVER);
}

// A load that dropped onto a ledge below the deck rests there by the first check: the level
// is lost then, not won at rest (nor at six seconds).
TEST_F(EndTimerTest, ALoadRestingFarBelowWhereItStoodLosesAtTheFirstCheck) {
    BuildWith(LedgeLevel(-3));
    double t = GoAndWaitForVerdict();
    EXPECT_EQ(GameStatus::status, Status::GAMEOVER);
    EXPECT_NEAR(t, 3.0, FRAME + 1e-6);
    EXPECT_FALSE(load->IsMoving());
    EXPECT_FALSE(endTimer->IsInvoking());
}

// Settling less than its own height is still standing where it was put.
TEST_F(EndTimerTest, ALoadThatSettledLessThanItsHeightWins) {
    BuildWith(LedgeLevel(-0.6f));
    GoAndWaitForVerdict();
    EXPECT_EQ(GameStatus::status, Status::COMPLETE);
    EXPECT_LT(load->transform().position().y, load->position.y - 0.5f);
}

TEST_F(EndTimerTest, SecondCompletionIsIgnored) {
    BuildWith(GroundLevel("rest"));
    GoAndWaitForVerdict();
    ASSERT_EQ(GameStatus::status, Status::COMPLETE);
    engine->RunHeadless(2.1); // the first interstitial request has run
    ASSERT_FALSE(game->IsInvoking("CallFS"));
    endTimer->ForceComplete();
    EXPECT_EQ(GameStatus::status, Status::COMPLETE);
    EXPECT_FALSE(game->IsInvoking("CallFS"));
}

} // namespace
} // namespace spanfall
