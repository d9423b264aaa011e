/*
 * Places beams by code, starts the simulation with Go, and checks how hinges break, how strength
 * is worked out, how stress is coloured and how a reset restores poses. Place and the anchors come
 * from the fixture; Go creates the hinges, so joints are examined after it. Frames are run where
 * forces or motion must build up, while the strength and colour rules are checked directly on a
 * placed beam.
 */
#include "ConstructionFixture.h"

#include "game/construction/Beam.h"
#include "game/construction/Pooler.h"
#include "game/construction/ResetPhysics.h"
#include "game/core/Constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spanfall::test {
namespace {

using BeamPhysicsTest = ConstructionFixture;

// Counts the pool's instances in use. Empty slots and inactive instances add nothing, so the
// result is the number of effects now showing.
int ActiveInstances(const Pooler& pool) {
    int n = 0;
    for (auto& o : pool.pooled)
        n += o && o->activeSelf() ? 1 : 0;
    return n;
}

TEST_F(BeamPhysicsTest, AHingeLoadedPastItsBreakForceBreaksTheWholeBeamOnce) {
    AnchorPoint* a = Anchor({-2, 0, 0});
    AnchorPoint* b = Anchor({2, 0, 0});
    BridgeBeam* beam = Place(a, {2, 0, 0}, b);
    // The status is set before Go so that the frames that follow are simulated as a running level.
    GameStatus::status = Status::RUNNING;
    DrawControl::Instance()->Go();
    ASSERT_TRUE(beam->startJoint && beam->endJoint);
    EXPECT_FLOAT_EQ(beam->startJoint->breakForce(), beam->totalBreakForce);
    EXPECT_EQ(beam->startJoint->connectedBody(), a->rbd.Get());

    // Under its own weight it holds and is coloured by the start hinge's force (once the
    // half-second blink of a new beam is over).
    engine->RunFrames(45);
    EXPECT_FALSE(beam->IsBreaked());
    Color loaded = beam->GetBeam()->CurrentColor();
    EXPECT_NE(loaded, beam->GetBeam()->beamColor);

    Pooler& effects = *PoolerManager::Instance()->beamDestroyedParticlePooler;
    // Pushes down with four times the break force each frame, so even when two hinges share the
    // load evenly each carries about twice its limit. The bound of 20 frames turns a beam that
    // never breaks into a failed assertion instead of an endless loop.
    for (int i = 0; i < 20 && !beam->IsBreaked(); ++i) {
        beam->GetBeam()->rbd->AddForce({0, -4 * beam->totalBreakForce, 0});
        engine->RunFrames(1);
    }
    ASSERT_TRUE(beam->IsBreaked());
    // Both hinges must be gone, even if just one of them was overloaded.
    EXPECT_FALSE(beam->PointStart()->c_hingeJoint);
    EXPECT_FALSE(beam->PointEnd()->c_hingeJoint);
    EXPECT_EQ(beam->GetBeam()->gameObject().layer(), Constants::LayerData::BREAKED_BEAM);
    EXPECT_EQ(ActiveInstances(effects), 2);
    // A second break report, such as one from the other hinge, must not add to the two effects
    // already showing.
    beam->OnBreak(false);
    EXPECT_EQ(ActiveInstances(effects), 2);
}

// The kind's own points and the power are summed first, then divided by ten and rounded down: 15 +
// 4 = 19 gives 1, while 16 + 4 = 20 gives 2. Taking tenths of each part separately would give 1
// for the latter.
TEST_F(BeamPhysicsTest, StrengthBonusIsAWholeTenthOfPowerPlusTheKindsOwnPoints) {
    struct Row {
        int power, initial;
        float bonus;
    };
    AnchorPoint* a = Anchor({0, 0, 0});
    BridgeBeam* beam = Place(a, {3, 0, 0}, nullptr);
    for (Row r : {Row{15, 0, 1}, Row{15, 4, 1}, Row{0, 0, 0}, Row{16, 4, 2}, Row{25, 5, 3}}) {
        beam->initialBeamPower = r.initial;
        beam->SetBeamPower(r.power);
        EXPECT_FLOAT_EQ(beam->additionalBreakForce, r.bonus) << r.power << " + " << r.initial;
        EXPECT_FLOAT_EQ(beam->totalBreakForce, beam->breakForce + r.bonus);
    }

    // An upgrade reaches the standing beams of the normal pool at once, and later beams.
    beam->initialBeamPower = 0;
    PoolerManager::Instance()->SetBeamPower(0, 30);
    EXPECT_FLOAT_EQ(beam->additionalBreakForce, 3);
    // Placed after the upgrade, so it must be given the stored power by the pool: 30 gives a bonus
    // of 3.
    BridgeBeam* later = Place(a, {0, 3, 0}, nullptr);
    EXPECT_FLOAT_EQ(later->additionalBreakForce, 3);
}

// In fall mode both hinges get 200 on top of the beam's total break force, and FirstDeleteFallMode
// takes it off the existing joints. The mode has to be set before Go, which creates the hinges
// with their limits. No frames run, so the limits are compared without any load on them.
TEST_F(BeamPhysicsTest, FallModeHingesStartStrongerUntilTheFirstRemoval) {
    AnchorPoint* a = Anchor({-2, 0, 0});
    AnchorPoint* b = Anchor({2, 0, 0});
    BridgeBeam* beam = Place(a, {2, 0, 0}, b);
    GameStatus::gameMode = GameMode::FALLMODE;
    DrawControl::Instance()->Go();
    EXPECT_FLOAT_EQ(beam->startJoint->breakForce(), beam->totalBreakForce + 200);
    EXPECT_FLOAT_EQ(beam->endJoint->breakForce(), beam->totalBreakForce + 200);
    DrawControl::Instance()->FirstDeleteFallMode();
    EXPECT_FLOAT_EQ(beam->startJoint->breakForce(), beam->totalBreakForce);
    EXPECT_FLOAT_EQ(beam->endJoint->breakForce(), beam->totalBreakForce);
}

// Two beams form a chain with a free lower end, so gravity surely moves it. Poses are recorded
// before Go, and each of the six bodies must return to its own pose, not merely the beams as a
// whole.
TEST_F(BeamPhysicsTest, AResetPutsEveryBodyBackAtItsPoseAtGo) {
    AnchorPoint* a = Anchor({0, 0, 0});
    BridgeBeam* swinging = Place(a, {3, 0, 0}, nullptr);
    BridgeBeam* hanging = Place(swinging->PointEnd(), {3, -3, 0}, nullptr);
    // Holds beam, start point and end point for each bridge beam in turn, so the last entry is the
    // free end of the hanging beam, the one the motion checks follow.
    std::vector<Transform*> bodies;
    for (BridgeBeam* b : {swinging, hanging})
        for (Component* c : {static_cast<Component*>(b->GetBeam()), static_cast<Component*>(b->PointStart()),
                             static_cast<Component*>(b->PointEnd())})
            bodies.push_back(&c->transform());
    std::vector<Vector3> before;
    for (Transform* t : bodies)
        before.push_back(t->position());

    // A beam that never ran is left alone by a reset.
    hanging->ResetToSetup();
    EXPECT_EQ(hanging->PointEnd()->transform().position(), before.back());

    GameStatus::status = Status::RUNNING;
    DrawControl::Instance()->Go();
    EXPECT_TRUE(swinging->haveBone);
    engine->RunFrames(60);
    EXPECT_GT(Vector3::Distance(bodies.back()->position(), before.back()), 0.5f);

    DrawControl::Instance()->Reset();
    for (size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_LT(Vector3::Distance(bodies[i]->position(), before[i]), 1e-4f) << bodies[i]->gameObject().name;
        // Being kinematic is what keeps the bodies in place during the 30 further frames below; a
        // dynamic body would start to fall again.
        EXPECT_TRUE(bodies[i]->gameObject().GetComponent<RigidBody>()->isKinematic());
    }
    EXPECT_FALSE(swinging->PointStart()->c_hingeJoint);
    EXPECT_FALSE(DrawControl::Instance()->isStarted);
    engine->RunFrames(30);
    EXPECT_LT(Vector3::Distance(bodies.back()->position(), before.back()), 1e-4f);

    // A second run swings the same way from the same poses.
    DrawControl::Instance()->Go();
    // Repeating the run shows that the reset left the beams able to get new hinges and move again,
    // not just put back in place.
    engine->RunFrames(60);
    EXPECT_GT(Vector3::Distance(bodies.back()->position(), before.back()), 0.5f);
    DrawControl::Instance()->Reset();
    engine->RunFrames(2);
    EXPECT_LT(Vector3::Distance(bodies.back()->position(), before.back()), 1e-4f);
}

// Straight-line distance between two colours in red, green and blue; alpha is left out, so a
// change in transparency alone counts as zero.
float Distance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// ForcingColor takes the load as a share of the break force: 0 gives the beam's own colour and 1
// gives Beam::r. The colour is set directly, so no simulation is needed.
TEST_F(BeamPhysicsTest, StressShowsPlainlyAtWorkingLoadsAndIsRedAtTheBreakForce) {
    AnchorPoint* a = Anchor({0, 0, 0});
    Beam& body = *Place(a, {3, 0, 0}, nullptr)->GetBeam();
    body.ForcingColor(0);
    EXPECT_EQ(body.CurrentColor(), body.beamColor);
    body.ForcingColor(1);
    EXPECT_EQ(body.CurrentColor(), Beam::r);
    // A tenth of the strength, a common working load, is plainly not the unloaded look, and
    // loads a few tenths apart look plainly different.
    std::vector<Color> looks;
    for (float value : {0.1f, 0.4f, 0.7f}) {
        body.ForcingColor(value);
        EXPECT_GT(Distance(body.CurrentColor(), body.beamColor), 0.2f) << value;
        // Compares with each earlier look, so the three loads are checked in all three pairs, not
        // just with their neighbours.
        for (Color other : looks)
            EXPECT_GT(Distance(body.CurrentColor(), other), 0.2f) << value;
        looks.push_back(body.CurrentColor());
    }
}

TEST_F(BeamPhysicsTest, ABeamHungFromItsEndHingeShowsItsLoadToo) {
    AnchorPoint* a = Anchor({-2, 0, 0});
    AnchorPoint* b = Anchor({2, 0, 0});
    BridgeBeam* span = Place(a, {2, 0, 0}, b);
    // From a free spot below up to the span's end: only its end is hinged.
    BridgeBeam* hanging =
        PoolerManager::Instance()->GetBridgeBeam(BeamType::WOOD, {2, -2, 0}, {0, 0, 0}, false);
    hanging->Init(false);
    hanging->SetId();
    hanging->StartLayout({2, -2, 0});
    // A null start anchor leaves the start free, so Go makes no start hinge and the colour has to
    // come from the end hinge.
    hanging->SetStartAnchor(nullptr, false);
    hanging->UpdatePos({2, 0, 0});
    hanging->SetEndAnchor(span->PointEnd(), false);
    DrawControl::Instance()->AddBridgeBeams(hanging, true, false);
    GameStatus::status = Status::RUNNING;
    DrawControl::Instance()->Go();
    ASSERT_FALSE(hanging->startJoint);
    ASSERT_TRUE(hanging->endJoint);
    // Long enough to outlast the blink of a new beam, which would otherwise change the colour
    // without any load.
    engine->RunFrames(45);
    EXPECT_NE(hanging->GetBeam()->CurrentColor(), hanging->GetBeam()->beamColor);
}

} // namespace
} // namespace spanfall::test
