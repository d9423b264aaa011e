/*
 * Runs short scenes through the physics world and checks how a rigid body answers to game code:
 * switching between kinematic and dynamic, being moved, pushed, teleported, hitting a floor or
 * being handed unusable numbers. Most tests build boxes, advance time with Simulate and then read
 * poses, velocities, counters or event records, so the order of edits and steps is part of what
 * each one checks. The bad-input cases share one hinged body and differ in the setter they call.
 * The last test steps a mixed scene twice and compares the two state hashes.
 */
#include "PhysicsFixture.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"

namespace spanfall::test {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, KinematicBodyMadeDynamicKeepsItsPoseAndFalls) {
    RigidBody* body = CreateBox("crate", {0, 10, 0});
    body->SetIsKinematic(true);
    body->transform().SetRotation(Quaternion::Euler(0, 30, 0));
    Simulate(0.5);
    EXPECT_EQ(body->transform().position(), Vector3(0, 10, 0)) << "a kinematic body ignores gravity";
    body->SetIsKinematic(false);
    // One short step first: it falls about 9.81 * 0.02^2 = 0.004 m, inside the 0.01 tolerance, so
    // a pose lost in the switch would show before the long fall hides it.
    Simulate(0.02);
    EXPECT_NEAR(body->transform().position().y, 10, 0.01f);
    EXPECT_LT(Quaternion::Angle(body->transform().rotation(), Quaternion::Euler(0, 30, 0)), 0.01f);
    Simulate(0.48);
    // Half a second of free fall: about 0.5 g t^2 = 1.23 m.
    EXPECT_NEAR(body->transform().position().y, 10 - 1.23f, 0.05f);
    EXPECT_LT(body->velocity().y, -4.5f);
}

// A lone body switches kind in place: no rebuild, and its pairs with still shapes are
// looked at again, so a crate released on the floor stays on it and one frozen stays put.
TEST_F(BodyTest, ALoneBodySwitchesKindWithoutARebuild) {
    CreateFloor();
    RigidBody* crate = CreateBox("crate", {0, 0.5f, 0}, 30);
    crate->SetIsKinematic(true);
    RigidBody* faller = CreateBox("faller", {3, 2, 0}, 1);
    Simulate(0.1);
    // Counted after the first steps, so building the initial scene is not included and a later
    // difference can come just from the two switches.
    int before = world().stats().rebuilds;

    crate->SetIsKinematic(false);
    Simulate(1);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.01f) << "on the floor, not through it";
    crate->AddTorque({0, 6, 0}, ForceMode::Impulse);
    // A 1 m cube of 30 kg: I = m / 6 = 5 kg m^2.
    EXPECT_NEAR(crate->angularVelocity().y, 6.0f / 5.0f, 1e-3f);

    // The faller has landed by now: its 1.5 m drop takes about 0.55 s and 1.1 s have passed.
    // Freezing it therefore tests a body in contact, and the comparison below is exact.
    faller->SetIsKinematic(true);
    Vector3 frozen = faller->transform().position();
    Simulate(0.5);
    EXPECT_EQ(faller->transform().position(), frozen);
    EXPECT_EQ(world().stats().rebuilds, before);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    CreateFloor();
    RigidBody* pusher = CreateBox("pusher", {-2, 0.5f, 0});
    pusher->SetIsKinematic(true);
    RigidBody* crate = CreateBox("crate", {0, 0.5f, 0});
    // 50 moves of 0.04 m carry the pusher 2 m, from x = -2 to 0. The 1 m boxes touch once it
    // reaches x = -1, so the crate's centre must end near x = 1 or beyond.
    for (int i = 0; i < 50; ++i) {
        pusher->transform().Translate({0.04f, 0, 0});
        Simulate(0.02);
    }
    EXPECT_NEAR(pusher->transform().position().x, 0, 1e-4f);
    EXPECT_GT(crate->transform().position().x, 0.9f) << "pushed ahead of the kinematic body";
}

TEST_F(BodyTest, ImpulseAndTeleportAreTakenFromGameCode) {
    RigidBody* body = CreateBox("ball", {0, 10, 0}, 2);
    body->AddForce({4, 0, 0}, ForceMode::Impulse);
    // Read before any step, so the impulse has to change the velocity at once: 4 / 2 = 2 m/s.
    EXPECT_NEAR(body->velocity().x, 2, 1e-5f) << "impulse over mass";
    body->AddTorque({0, 1, 0}, ForceMode::Impulse);
    EXPECT_GT(body->angularVelocity().y, 0);
    Simulate(0.2);
    // The body is already falling at about 2 m/s here. One step at that speed moves it some 0.04
    // m, which the 0.1 tolerance on y allows; nothing drives it along z, hence the tighter check
    // there.
    body->transform().SetPosition({5, 20, 5});
    Simulate(0.02);
    EXPECT_NEAR(body->transform().position().y, 20, 0.1f);
    EXPECT_NEAR(body->transform().position().z, 5, 1e-3f);
}

TEST_F(BodyTest, InterpolatedPoseRunsFromThePreviousStepToTheLast) {
    RigidBody* body = CreateBox("faller", {0, 10, 0});
    Simulate(0.2);
    float previous = body->transform().position().y;
    Simulate(0.02);
    float last = body->transform().position().y;
    ASSERT_LT(last, previous);
    // Factor 0 is the pose before the latest step and 1 the pose after it, so a blended pose never
    // runs ahead of the simulation.
    EXPECT_FLOAT_EQ(world().InterpolatedPose(*body, 0).position.y, previous);
    EXPECT_FLOAT_EQ(world().InterpolatedPose(*body, 1).position.y, last);
    EXPECT_NEAR(world().InterpolatedPose(*body, 0.25f).position.y, previous + (last - previous) * 0.25f,
                1e-5f);
}

TEST_F(BodyTest, CollisionEnterIsReportedOncePerPairToBothObjects) {
    SceneObject* floor = CreateFloor();
    auto* floorEvents = floor->AddComponent<PhysicsEvents>();
    RigidBody* box = CreateBox("box", {0, 2, 0});
    auto* boxEvents = box->gameObject().AddComponent<PhysicsEvents>();
    // Long enough to land and then lie still, so a count of 1 also shows that a lasting contact is
    // not reported again.
    Simulate(2);
    EXPECT_EQ(boxEvents->collisions, 1);
    EXPECT_EQ(floorEvents->collisions, 1);
    // Each side is told about the other one: the box gets the floor's collider, the floor gets the
    // box's body.
    EXPECT_EQ(boxEvents->lastCollision.collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(floorEvents->lastCollision.rigidbody, box);
    EXPECT_NEAR(boxEvents->lastCollision.point.y, 0, 0.05f);
    EXPECT_GT(boxEvents->lastCollision.normal.y, 0.9f) << "normal points towards the receiver";
    EXPECT_LT(boxEvents->lastCollision.relativeVelocity.y, -3) << "it hit the floor at about 4.4 m/s";
}

// One refused call: the test's name suffix, the text its log line must contain, and the call
// itself. A plain function pointer is enough because the lambdas capture nothing.
struct BadInput {
    const char* name;
    const char* logged;
    void (*apply)(RigidBody&);
};

// PhysicsTest supplies the fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class BadInputTest : public PhysicsTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputTest, IsRefusedWithALogLineAndTheWorldStaysFinite) {
    CreateFloor();
    RigidBody* body = CreateBox("victim", {0, 3, 0});
    // The anchor is 1 m above the centre, at y = 4, so the body hangs at rest at y = 3 and any
    // effect of the bad value shows as a move away from there.
    body->gameObject().AddComponent<HingeJoint>()->SetAnchor({0, 1, 0});
    Simulate(0.1);
    // Opened just before the bad call and read after the steps, so a refusal counts whether it is
    // logged by the setter or during simulation.
    LogCapture log;
    GetParam().apply(*body);
    Simulate(0.5);
    EXPECT_TRUE(log.Contains(GetParam().logged)) << "expected a line about: " << GetParam().logged;
    EXPECT_TRUE(body->transform().position().IsFinite());
    EXPECT_TRUE(body->velocity().IsFinite());
    EXPECT_NEAR(body->transform().position().y, 3, 0.05f) << "still on its hinge";
}

// NaN makes every ordered comparison false, so a check such as `x < 0` alone would let it through.
const float NOT_A_NUMBER = std::nanf("");
const float INF = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(BadInput{"Mass", "mass", [](RigidBody& b) { b.SetMass(NOT_A_NUMBER); }},
                      BadInput{"NegativeMass", "mass", [](RigidBody& b) { b.SetMass(-1); }},
                      BadInput{"Velocity", "velocity",
                               [](RigidBody& b) {
                                   b.SetVelocity({INF, 0, 0});
                               }},
                      BadInput{"Impulse", "force",
                               [](RigidBody& b) {
                                   b.AddForce({0, NOT_A_NUMBER, 0});
                               }},
                      BadInput{"Size", "box",
                               [](RigidBody& b) {
                                   b.GetComponent<BoxCollider>()->SetSize({1, INF, 1});
                               }},
                      BadInput{"Radius", "radius",
                               [](RigidBody& b) {
                                   b.gameObject().AddComponent<SphereCollider>()->SetRadius(NOT_A_NUMBER);
                               }},
                      BadInput{"Position", "non-finite pose",
                               [](RigidBody& b) {
                                   // Written to the transform rather than the body. The test still
                                   // expects y near 3 afterwards, so the bad pose has to be
                                   // replaced by a good one, not merely reported.
                                   b.transform().SetPosition({NOT_A_NUMBER, 0, 0});
                               }},
                      BadInput{
                          "BreakForce", "break force",
                          [](RigidBody& b) { b.GetComponent<HingeJoint>()->SetBreakForce(NOT_A_NUMBER); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A small scene with contacts, a hinge chain and an impulse: everything the solver touches.
uint64_t RunScene() {
    // Local to the call, so the second run gets a Runtime of its own. It is created before the
    // world is looked up and objects are made.
    Runtime runtime;
    PhysicsWorld& world = PhysicsWorld::Current();
    SceneObject* floor = SceneObject::Create("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({50, 1, 50});
    RigidBody* previous = nullptr;
    for (int i = 0; i < 6; ++i) {
        SceneObject* o = SceneObject::Create("link");
        o->transform().SetPosition({static_cast<float>(i) * 0.6f, 4, 0});
        o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.2f, 0.2f});
        RigidBody* body = o->AddComponent<RigidBody>();
        auto* hinge = o->AddComponent<HingeJoint>();
        // Links sit 0.6 m apart and each hinge is 0.3 m to the left of its link, midway to the one
        // before: link 1 at x = 0.6 hinges at x = 0.3. The first link has no predecessor and
        // passes null.
        hinge->SetAnchor({-0.3f, 0, 0});
        hinge->SetAxis({0, 0, 1});
        hinge->SetConnectedBody(previous);
        previous = body;
    }
    for (int i = 0; i < 8; ++i) {
        SceneObject* o = SceneObject::Create("crate");
        // Centres rise by 1.1 m while crates are 0.8 m high, so none overlap at the start. The
        // sideways shift of at most 0.6 m makes them land on one another, and z = 2 sets them
        // apart from the chain.
        o->transform().SetPosition({static_cast<float>(i % 3) * 0.3f, 1 + static_cast<float>(i) * 1.1f, 2});
        o->transform().SetEulerAngles({0, static_cast<float>(i) * 13, 0});
        o->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
        o->AddComponent<RigidBody>()->AddForce({0.5f, 0, 0.2f * static_cast<float>(i)}, ForceMode::Impulse);
    }
    // 150 steps of 0.02 s are 3 s, stepped directly on the world without the fixture's Simulate.
    for (int i = 0; i < 150; ++i)
        world.OnFixedStep(0.02);
    return world.StateHash();
}

TEST(DeterminismTest, TheSameSceneGivesTheSameHash) {
    uint64_t first = RunScene();
    uint64_t second = RunScene();
    // Exact equality with no tolerance: state carried over from the first run, or an order that
    // varies between runs, would fail it.
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace spanfall::test
