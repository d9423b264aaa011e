/*
 * Runs bodies in a real physics world to check when a load object is simulated, when its
 * collisions give a haptic and what a joint writes to the log. The load tests share one crate from
 * SetUp, which stays put until Active and returns to its start on Reset. Simulated time has to
 * pass between a call and its check, because the effects come from the physics steps.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "game/core/GameStatus.h"
#include "game/levels/JointBreakedEvent.h"
#include "game/levels/LvlObj.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

/// A frozen load object on a real physics world, and a ball dropped onto it.
class LoadObjectTest : public GameFixture {
protected:
    void SetUp() override {
        SceneObject* o = SceneObject::Create("crate");
        o->AddComponent<RigidBody>();
        o->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
        load = o->AddComponent<LvlObj>();
        engine->RunFrames(1);
    }
    // The crate's top is at y = 0.5 and the ball's underside starts at 1.7, so the fall of 1.2
    // takes about half a second and the landing fits into the simulated second.
    void DropBall(float x) {
        SceneObject* ball = SceneObject::Create("ball");
        ball->transform().SetPosition({x, 2, 0});
        ball->AddComponent<RigidBody>();
        ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
        engine->RunHeadless(1);
    }
    LvlObj* load = nullptr;
};

TEST_F(LoadObjectTest, FrozenUntilReleasedAndPutBackByReset) {
    ASSERT_TRUE(load->rigidbody()->isKinematic());
    engine->RunHeadless(0.5);
    EXPECT_EQ(load->transform().position(), Vector3{});
    load->Active();
    // Half a second of free fall covers about 1.2 units, well beyond the 0.5 checked below.
    engine->RunHeadless(0.5);
    EXPECT_LT(load->transform().position().y, -0.5f); // nothing under it: it falls
    EXPECT_TRUE(load->IsMoving());
    load->Reset();
    EXPECT_EQ(load->transform().position(), Vector3{});
    EXPECT_TRUE(load->rigidbody()->isKinematic());
    engine->RunHeadless(0.2);
    EXPECT_FALSE(load->IsMoving());
}

TEST_F(LoadObjectTest, CollisionsGiveAHapticOnlyWhileRunningOrLost) {
    GameStatus::status = Status::PLAYING;
    DropBall(-0.5f);
    EXPECT_TRUE(Haptics::Played().empty());
    GameStatus::status = Status::RUNNING;
    // The first ball still lies at x = -0.5. With a radius of 0.3 each, balls one unit apart do
    // not touch, so the single haptic comes from this landing on the crate.
    DropBall(0.5f);
    EXPECT_EQ(Haptics::Played().size(), 1u);
}

TEST_F(GameFixture, JointForceAndBreakAreLogged) {
    LogCapture log;
    SceneObject* weight = SceneObject::Create("weight");
    weight->AddComponent<RigidBody>()->SetMass(10);
    weight->AddComponent<BoxCollider>();
    auto* hinge = weight->AddComponent<HingeJoint>();
    weight->AddComponent<JointBreakedEvent>();
    engine->RunHeadless(0.2);
    EXPECT_TRUE(log.Contains("joint force: ("));
    EXPECT_FALSE(log.Contains("A joint has just been broken!"));

    hinge->SetBreakForce(5); // far less than the 98 N it holds up
    engine->RunHeadless(0.2);
    // A mass of 10 pulls with about 98.1 N. The expected text stops at the decimal point, so the
    // digits after it may vary.
    EXPECT_TRUE(log.Contains("A joint has just been broken!, force: 98."));
}

} // namespace
} // namespace spanfall
