#include "ConstructionFixture.h"

#include "engine/physics/RigidBody.h"
#include "game/construction/Beam.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    enum class Truss { OneBeam, DeckOnPosts };

    void Build(Truss truss, BeamType kind) {
        if (truss == Truss::OneBeam) {
            deck = Place(Fixed({-1, 0, 0}), {1, 0, 0}, Fixed({1, 0, 0}), kind);
            beams = {deck};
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

    void TearDownTruss(SceneObject* crate) {
        DrawControl::Instance()->Reset();
        GameStatus::status = Status::PLAYING;
        DrawControl::Instance()->ClearDrewBeams();
        for (AnchorPoint* a : anchors)
            a->gameObject().SetActive(false);
        anchors.clear();
        SceneObject::Destroy(crate);
        engine->RunFrames(2);
    }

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

    SceneObject* Crate(float kg) {
        const float size = 0.4f;
        SceneObject* crate = SceneObject::Create("Crate");
        crate->transform().SetPosition({0, deck->beamWidth / 2 + size / 2, 0});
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

} // namespace
} // namespace spanfall::test
