#include "ConstructionFixture.h"

#include "engine/physics/RigidBody.h"
#include "game/construction/Beam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace spanfall::test {
namespace {

constexpr float G = 9.81f;

float MassOf(const BridgeBeam& beam) {
    return beam.GetBeam()->rbd->mass() + beam.PointStart()->rbd->mass() + beam.PointEnd()->rbd->mass();
}

/// Trusses whose statics are plain, each with a deck beam from x = -1 to 1 at height 0 and
/// a crate resting on its middle. `Capacity` is the crate mass at which the most loaded
/// hinge reaches `breakForce`.
class TrussCapacityTest : public ConstructionFixture {
protected:
    enum class Truss { OneBeam, DeckOnPosts, DecksOnAStrut };

    void Build(Truss truss, BeamType kind) {
        if (truss == Truss::OneBeam) {
            deck = Place(Fixed({-1, 0, 0}), {1, 0, 0}, Fixed({1, 0, 0}), kind);
            beams = {deck};
            return;
        }
        if (truss == Truss::DecksOnAStrut) {
            // As a level builds it: two deck planks from the cliffs meet at a joint that one
            // strut from below the left cliff holds up, a crate on each plank.
            deck = Place(Fixed({-2.5f, 0, 0}), {0.5f, 0, 0}, nullptr, kind);
            BridgeBeam* right = Place(Fixed({2.5f, 0, 0}), {0.5f, 0, 0}, deck->PointEnd(), kind);
            BridgeBeam* strut = Place(Fixed({-2.5f, -2.5f, 0}), {0.5f, 0, 0}, deck->PointEnd(), kind);
            beams = {deck, right, strut};
            return;
        }
        // Posts under the deck's ends carry it; ties to the cliffs keep it from swaying.
        post = Place(Fixed({-1, -1.5f, 0}), {-1, 0, 0}, nullptr, kind);
        BridgeBeam* postRight = Place(Fixed({1, -1.5f, 0}), {1, 0, 0}, nullptr, kind);
        deck = Place(post->PointEnd(), {1, 0, 0}, postRight->PointEnd(), kind);
        tie = Place(Fixed({-2, 0, 0}), {-1, 0, 0}, post->PointEnd(), kind);
        BridgeBeam* tieRight = Place(Fixed({2, 0, 0}), {1, 0, 0}, postRight->PointEnd(), kind);
        beams = {post, postRight, deck, tie, tieRight};
    }

    AnchorPoint* Fixed(Vector3 at) {
        anchors.push_back(Anchor(at));
        return anchors.back();
    }

    void TearDownTruss(const std::vector<SceneObject*>& crates) {
        DrawControl::Instance()->Reset();
        GameStatus::status = Status::PLAYING;
        DrawControl::Instance()->ClearDrewBeams();
        for (AnchorPoint* a : anchors)
            a->gameObject().SetActive(false);
        anchors.clear();
        for (SceneObject* crate : crates)
            SceneObject::Destroy(crate);
        engine->RunFrames(2);
    }
    void TearDownTruss(SceneObject* crate) { TearDownTruss(std::vector<SceneObject*>{crate}); }

    /// The post's foot takes half the deck and crate, half a tie and the whole post.
    float Capacity(Truss truss, float breakForce) const {
        float d = MassOf(*deck);
        if (truss == Truss::OneBeam)
            return 2 * breakForce / G - d;
        return 2 * (breakForce / G - MassOf(*tie) / 2 - MassOf(*post)) - d;
    }

    /// The hinge force at which the crate of `ratio` times the deck's mass is the capacity.
    float BreakForceFor(Truss truss, float ratio) const {
        float d = MassOf(*deck), crate = ratio * d;
        if (truss == Truss::OneBeam)
            return (crate + d) * G / 2;
        return ((crate + d) / 2 + MassOf(*tie) / 2 + MassOf(*post)) * G;
    }

    /// Where a truss's crates stand on its deck, each carrying an equal share of the load.
    static std::vector<float> CrateXs(Truss truss) {
        return truss == Truss::DecksOnAStrut ? std::vector<float>{-1.2f, 1.5f} : std::vector<float>{0};
    }

    SceneObject* Crate(float kg, float x = 0) {
        const float size = 0.4f;
        SceneObject* crate = SceneObject::Create("Crate");
        crate->transform().SetPosition({x, deck->beamWidth / 2 + size / 2, 0});
        crate->AddComponent<BoxCollider>()->SetSize({size, size, size});
        auto* body = crate->AddComponent<RigidBody>();
        body->SetMass(kg);
        body->SetIsKinematic(true);
        return crate;
    }

    /// The larger of the deck's two hinge forces.
    float DeckHingeForce() const {
        float f = 0;
        for (BeamPoint* p : {deck->PointStart(), deck->PointEnd()})
            if (HingeJoint* h = p->GetHingeJoint())
                f = std::max(f, h->currentForce().Magnitude());
        return f;
    }

    /// The largest force on any hinge of the structure.
    float PeakHingeForce() const {
        float f = 0;
        for (BridgeBeam* b : beams)
            for (BeamPoint* p : {b->PointStart(), b->PointEnd()})
                if (HingeJoint* h = p->GetHingeJoint())
                    f = std::max(f, h->currentForce().Magnitude());
        return f;
    }

    /// Crates of `kg` in all (shared out over the truss's crates), released at Go as a level
    /// releases its load, then `seconds` of play.
    std::vector<SceneObject*> ReleaseCrates(Truss truss, float kg, double seconds) {
        std::vector<SceneObject*> crates;
        std::vector<float> xs = CrateXs(truss);
        for (float x : xs)
            crates.push_back(Crate(kg / static_cast<float>(xs.size()), x));
        engine->RunFrames(2);
        GameStatus::status = Status::RUNNING;
        DrawControl::Instance()->Go();
        for (SceneObject* c : crates)
            c->GetComponent<RigidBody>()->SetIsKinematic(false);
        engine->RunHeadless(seconds);
        return crates;
    }

    bool AnyBroken() const {
        for (BridgeBeam* b : beams)
            if (b->IsBreaked())
                return true;
        return false;
    }

    BridgeBeam* deck = nullptr;
    BridgeBeam* post = nullptr;
    BridgeBeam* tie = nullptr;
    std::vector<BridgeBeam*> beams;
    std::vector<AnchorPoint*> anchors;
};

// Released onto the structure at Go as a level releases its load, a crate of 0.95 of what
// the statics say the hinges hold stands, and one of 1.05 breaks it, however heavy the crate
// is against its beams (up to a thousand times the deck). (A ratio of 0 keeps the kind's own break force.)
TEST_F(TrussCapacityTest, ACrateBreaksTheTrussAtTheLoadTheStaticsSay) {
    struct Row {
        Truss truss;
        BeamType kind;
        float loadRatio;
        float massRatio;
        bool holds;
    };
    std::vector<Row> rows;
    for (Truss truss : {Truss::OneBeam, Truss::DeckOnPosts})
        for (auto [kind, massRatio] : {std::pair{BeamType::WOOD, 0.0f}, std::pair{BeamType::SUPER, 0.0f},
                                       std::pair{BeamType::IRON, 3.0f}, std::pair{BeamType::SUPER, 300.0f},
                                       std::pair{BeamType::SUPER, 1000.0f}})
            for (float loadRatio : {0.95f, 1.05f})
                rows.push_back({truss, kind, loadRatio, massRatio, loadRatio < 1});
    for (const Row& row : rows) {
        Build(row.truss, row.kind);
        float breakForce =
            row.massRatio > 0 ? BreakForceFor(row.truss, row.massRatio) : deck->totalBreakForce;
        for (BridgeBeam* b : beams)
            b->totalBreakForce = breakForce;
        float kg = row.loadRatio * Capacity(row.truss, breakForce);
        SCOPED_TRACE(testing::Message()
                     << (row.truss == Truss::OneBeam ? "one beam" : "deck on posts") << ", kind "
                     << static_cast<int>(row.kind) << ", " << row.loadRatio << " of capacity, " << kg
                     << " kg = " << kg / MassOf(*deck) << " deck masses");
        SceneObject* crate = Crate(kg);
        engine->RunFrames(2);
        GameStatus::status = Status::RUNNING;
        DrawControl::Instance()->Go();
        crate->GetComponent<RigidBody>()->SetIsKinematic(false);
        engine->RunHeadless(5);
        EXPECT_EQ(!AnyBroken(), row.holds);

        TearDownTruss(crate);
    }
}

// Released onto one unbreakable super beam, a crate up to a thousand times the beam's mass
// never pushes the hinges more than a tenth over their settled force, and the settled force
// is the statics' half of crate and beam. (Heavy crates used to creep along the deck until
// Bullet swapped a contact point, throwing the crate onto the points left: a third over.)
TEST_F(TrussCapacityTest, AHeavyCrateNeverJoltsTheHingesBeyondATenthOverTheirSettledForce) {
    for (float massRatio : {30.0f, 300.0f, 1000.0f}) {
        Build(Truss::OneBeam, BeamType::SUPER);
        deck->totalBreakForce = 1e9f;
        float kg = massRatio * MassOf(*deck);
        SCOPED_TRACE(testing::Message() << kg << " kg = " << massRatio << " deck masses");
        SceneObject* crate = Crate(kg);
        engine->RunFrames(2);
        GameStatus::status = Status::RUNNING;
        DrawControl::Instance()->Go();
        crate->GetComponent<RigidBody>()->SetIsKinematic(false);
        float peak = 0;
        for (int frame = 0; frame < 5 * 60; ++frame) {
            engine->RunFrames(1);
            peak = std::max(peak, DeckHingeForce());
        }
        float settled = DeckHingeForce();
        EXPECT_NEAR(settled, (kg + MassOf(*deck)) * G / 2, 0.01f * settled);
        EXPECT_LE(peak, 1.1f * settled);
        TearDownTruss(crate);
    }
}

// A structure built as levels build theirs (deck planks meeting on a strut, a crate resting on
// each plank) settles to the statics' strut force and breaks at the load its settled hinge
// forces say, within 5 %: crates released at Go onto the deck add no blow of their own. The
// settled forces are linear in the load, so two settled runs with unbreakable beams give the
// load at which the worst hinge reaches the kind's break force.
TEST_F(TrussCapacityTest, ALevelLikeStructureBreaksAtTheLoadItsSettledForcesSay) {
    const Truss truss = Truss::DecksOnAStrut;
    for (BeamType kind : {BeamType::WOOD, BeamType::IRON}) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind));
        const float light = 2, heavy = 10;
        float settled[2] = {};
        float breakForce = 0;
        for (int i = 0; i < 2; ++i) {
            Build(truss, kind);
            breakForce = deck->totalBreakForce;
            for (BridgeBeam* b : beams)
                b->totalBreakForce = 1e9f;
            std::vector<SceneObject*> crates = ReleaseCrates(truss, i == 0 ? light : heavy, 4);
            settled[i] = PeakHingeForce();
            TearDownTruss(crates);
        }
        // Per kilogram of load the strut takes the joint's share of both crates over the sine
        // of its slope; the structure's own weight sits in the constant part.
        float share = ((-1.2f + 2.5f) / 3 + (2.5f - 1.5f) / 2) / 2;
        float strutSine = 2.5f / std::sqrt(3.0f * 3.0f + 2.5f * 2.5f);
        float perKg = (settled[1] - settled[0]) / (heavy - light);
        ASSERT_NEAR(perKg, share * G / strutSine, 0.02f * perKg);
        float capacity = light + (breakForce - settled[0]) / perKg;
        for (float loadRatio : {0.95f, 1.05f}) {
            SCOPED_TRACE(testing::Message() << loadRatio << " of " << capacity << " kg");
            Build(truss, kind);
            std::vector<SceneObject*> crates = ReleaseCrates(truss, loadRatio * capacity, 5);
            EXPECT_EQ(!AnyBroken(), loadRatio < 1);
            TearDownTruss(crates);
        }
    }
}

} // namespace
} // namespace spanfall::test
