/*
 * Checks that joints carry load, report it, break and follow their bodies in and out of the world.
 * Several tests start from HangMass, which hangs one box under a world hinge and keeps the box,
 * hinge and event counter in the fixture; the others build their own pairs of bodies. Expected
 * forces come from plain statics, the weight held up, and the world's counters show how many
 * bodies and constraints are really being simulated.
 */
#include "PhysicsFixture.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace spanfall::test {
namespace {

constexpr float MASS = 2;
// 2 * 9.81 = 19.62 N, the load the hinge reads once the box hangs still.
constexpr float WEIGHT = MASS * 9.81f;

class JointTest : public PhysicsTest {
protected:
    // A box hanging 1 m below a hinge to the world.
    HingeJoint* HangMass(float breakForce = Joint::INFINITE_FORCE) {
        RigidBody* body = CreateBox("bob", {0, 4, 0}, MASS, {0.3f, 0.3f, 0.3f});
        hinge = body->gameObject().AddComponent<HingeJoint>();
        // The hinge is at (0, 5, 0), straight above the box's centre, so the box starts in balance
        // and does not swing; a swing would add to the measured force.
        hinge->SetAnchor({0, 1, 0});
        hinge->SetAxis({0, 0, 1});
        hinge->SetBreakForce(breakForce);
        events = body->gameObject().AddComponent<PhysicsEvents>();
        bob = body;
        return hinge;
    }
    // Null until HangMass fills them in. Tests that build their own bodies leave them unused.
    RigidBody* bob = nullptr;
    HingeJoint* hinge = nullptr;
    PhysicsEvents* events = nullptr;
};

TEST_F(JointTest, HangingMassReadsItsWeightAsTheHingeForce) {
    HangMass();
    Simulate(1);
    Vector3 force = hinge->currentForce();
    EXPECT_NEAR(force.Magnitude(), WEIGHT, 0.02f * WEIGHT);
    EXPECT_GT(force.y, 0.99f * WEIGHT) << "the hinge holds the body up";
    EXPECT_NEAR(bob->transform().position().y, 4, 0.01f);
}

struct BreakCase {
    const char* name;
    float breakForce;
    bool breaks;
};

class HingeBreakTest : public JointTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(HingeBreakTest, BreaksOnceOnlyWhenTheForceExceedsTheThreshold) {
    HangMass(GetParam().breakForce);
    Simulate(0.1);
    // The object is held, not the hinge, because the hinge may be gone after a break. The check
    // below accepts either a missing component or one that is no longer alive.
    SceneObject& object = bob->gameObject();
    EXPECT_EQ(events->breaks, GetParam().breaks ? 1 : 0);
    EXPECT_EQ(object.GetComponent<HingeJoint>() == nullptr || !object.GetComponent<HingeJoint>()->IsAlive(),
              GetParam().breaks);
    Simulate(1);
    EXPECT_EQ(events->breaks, GetParam().breaks ? 1 : 0) << "a broken joint is gone and cannot break again";
    if (GetParam().breaks) {
        EXPECT_GT(events->lastBreakForce, GetParam().breakForce);
        // No floor is created here. At least 1 s of free fall covers about 4.9 m, taking the box
        // from y = 4 to below zero.
        EXPECT_LT(bob->transform().position().y, 0) << "the body falls free";
    } else {
        EXPECT_NEAR(bob->transform().position().y, 4, 0.01f);
    }
}

// The thresholds sit on both sides of the 19.62 N load: about 17.7 N breaks, about 21.6 N holds.
INSTANTIATE_TEST_SUITE_P(Thresholds, HingeBreakTest,
                         ::testing::Values(BreakCase{"Below", 0.9f * WEIGHT, true},
                                           BreakCase{"Above", 1.1f * WEIGHT, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 2 m cantilever of two bodies under a turned parent: the inner one fixed to the world,
// the outer one to it, welded (unbreakable) or through a constraint (breakable).
class CantileverTest : public JointTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CantileverTest, FixedJointsHoldACantilever) {
    SceneObject* root = SceneObject::Create("cantilever");
    root->transform().SetPositionAndRotation({3, 1, 0}, Quaternion::Euler(0, 0, 90));
    // Positions are given in world space despite the turned parent. The inner beam spans x = 0 to
    // 1 and the outer 1 to 2, and setting the world rotation to identity below undoes the parent's
    // 90 degrees so that both lie level.
    RigidBody* inner = CreateBox("inner", {0.5f, 5, 0}, 5, {1, 0.2f, 0.2f}, &root->transform());
    RigidBody* outer = CreateBox("outer", {1.5f, 5, 0}, 5, {1, 0.2f, 0.2f}, &root->transform());
    inner->transform().SetRotation(Quaternion::Identity());
    outer->transform().SetRotation(Quaternion::Identity());
    auto* wall = inner->gameObject().AddComponent<FixedJoint>();
    // The left end of the inner beam, at x = 0. No connected body is set, so this joint holds to
    // the world.
    wall->SetAnchor({-0.5f, 0, 0});
    auto* link = outer->gameObject().AddComponent<FixedJoint>();
    link->SetAnchor({-0.5f, 0, 0});
    link->SetConnectedBody(inner);
    // Any finite break force makes the link breakable and so a real constraint. 1e6 N is far above
    // the 49 N weight of the outer beam, so it does not give way.
    if (!GetParam())
        link->SetBreakForce(1e6f);
    Simulate(2);
    // Welded beams are simulated as one body, constrained ones as two.
    EXPECT_EQ(world().stats().simulatedBodies, GetParam() ? 1 : 2);
    EXPECT_NEAR(outer->transform().position().y, 5, 0.02f);
    EXPECT_NEAR(inner->transform().position().y, 5, 0.02f);
    EXPECT_NEAR(wall->currentForce().y, 10 * 9.81f, 0.05f * 10 * 9.81f) << "the wall carries both bodies";
}

INSTANTIATE_TEST_SUITE_P(Settings, CantileverTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Welded" : "Constrained"); });

TEST_F(JointTest, DeactivatedBodyLeavesTheWorldAndReturnsWithItsJoint) {
    HangMass();
    Simulate(0.5);
    bob->gameObject().SetActive(false);
    // No step is run between the switch and these reads, so the counters must already be up to
    // date; the same holds on reactivation below.
    EXPECT_EQ(world().stats().simulatedBodies, 0);
    EXPECT_EQ(world().stats().constraints, 0);
    Simulate(0.5);
    EXPECT_NEAR(bob->transform().position().y, 4, 0.01f) << "an inactive body is not simulated";
    bob->gameObject().SetActive(true);
    EXPECT_EQ(world().stats().constraints, 1);
    Simulate(1);
    EXPECT_NEAR(bob->transform().position().y, 4, 0.01f) << "the hinge holds again";
    EXPECT_NEAR(hinge->currentForce().Magnitude(), WEIGHT, 0.02f * WEIGHT);
}

TEST_F(JointTest, JoinedBodiesOverlappingAtTheirNodeDoNotPushApart) {
    // Two beam ends meeting at one node overlap; only the hinge may act between them.
    RigidBody* a = CreateBox("a", {0, 4, 0}, 1, {1, 0.2f, 0.2f});
    // Spans x = 0.3 to 1.3 while the first box spans -0.5 to 0.5, an overlap of 0.2 m. Their
    // shared hinge is at x = 0.4, inside it.
    RigidBody* b = CreateBox("b", {0.8f, 4, 0}, 1, {1, 0.2f, 0.2f});
    auto* pin = a->gameObject().AddComponent<HingeJoint>();
    pin->SetAnchor({-0.5f, 0, 0});
    pin->SetAxis({0, 0, 1});
    auto* node = b->gameObject().AddComponent<HingeJoint>();
    node->SetAnchor({-0.4f, 0, 0});
    node->SetAxis({0, 0, 1});
    node->SetConnectedBody(a);
    auto* seen = b->gameObject().AddComponent<PhysicsEvents>();
    Simulate(0.1);
    // The shared hinge point seen from each body: local 0.4 on the first and -0.4 on the second
    // were both x = 0.4 at the start, so any gap means the hinge has let them drift apart.
    Vector3 anchorOnA = a->transform().TransformPoint({0.4f, 0, 0});
    Vector3 anchorOnB = b->transform().TransformPoint({-0.4f, 0, 0});
    EXPECT_LT(Vector3::Distance(anchorOnA, anchorOnB), 0.01f);
    EXPECT_EQ(seen->collisions, 0) << "no contact between the overlapping ends";
}

TEST_F(JointTest, JointToADestroyedBodyIsNotBuilt) {
    RigidBody* a = CreateBox("a", {0, 4, 0});
    RigidBody* b = CreateBox("b", {1, 4, 0});
    auto* joint = a->gameObject().AddComponent<HingeJoint>();
    joint->SetConnectedBody(b);
    Simulate(0.1);
    // Confirms the joint existed first, so the zero after the destruction means it was dropped.
    EXPECT_EQ(world().stats().constraints, 1);
    SceneObject::Destroy(&b->gameObject());
    Simulate(0.5);
    EXPECT_EQ(world().stats().constraints, 0);
    // A joint whose partner is gone must not be treated like one that never had a partner, which
    // would hold this box to the world.
    EXPECT_LT(a->transform().position().y, 4) << "left free rather than pinned to the world";
}

} // namespace
} // namespace spanfall::test
