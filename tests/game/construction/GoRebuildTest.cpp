/*
 * Builds a straight deck of iron beams with crates hovering above it, then counts how often the
 * physics world is rebuilt while the structure starts, the crates drop and everything is reset.
 * The counter keeps growing across rows, so each check compares it with a value read just before
 * the step. Each row clears away its own beams, anchors and crates, because all rows share one
 * scene.
 */
#include "ConstructionFixture.h"

#include "game/construction/Beam.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/levels/LvlObj.h"

#include <gtest/gtest.h>

#include <vector>

namespace spanfall::test {
namespace {

using GoRebuildTest = ConstructionFixture;

// Pressing Go turns every beam into dynamic bodies held by welds and hinges, and a load is
// released a moment later: the world may be rebuilt once for the whole structure, never
// once per beam, and never for a load. A reset puts it all back with one rebuild too.
TEST_F(GoRebuildTest, GoAndTheReleaseOfItsLoadsRebuildTheWorldAtMostOnce) {
    struct Row {
        int beams, loads;
    };
    // The rows go from a single beam to 100 beams, so a rebuild per beam or per load would exceed
    // the limit of one.
    for (Row row : {Row{1, 0}, Row{1, 1}, Row{25, 3}, Row{100, 1}}) {
        SCOPED_TRACE(testing::Message() << row.beams << " beams, " << row.loads << " loads");
        std::vector<AnchorPoint*> anchors;
        // A chain of n beams needs n + 1 anchors, hence the inclusive bound. They stand 2 units
        // apart, and neighbouring beams share one.
        for (int i = 0; i <= row.beams; ++i)
            anchors.push_back(Anchor({2.0f * static_cast<float>(i), 0, 0}));
        std::vector<BridgeBeam*> beams;
        for (int i = 0; i < row.beams; ++i)
            beams.push_back(Place(anchors[static_cast<size_t>(i)],
                                  anchors[static_cast<size_t>(i) + 1]->transform().position(),
                                  anchors[static_cast<size_t>(i) + 1], BeamType::IRON));
        std::vector<LvlObj*> loads;
        for (int i = 0; i < row.loads; ++i) {
            SceneObject* crate = SceneObject::Create("Crate");
            // Crates sit over the middle of the first spans, at x = 1, 3 and 5. With a height of
            // 0.6 centred at 0.4, the underside is at 0.1, just above the beams' line.
            crate->transform().SetPosition({1.0f + 2.0f * static_cast<float>(i), 0.4f, 0});
            // Kinematic until Active is called, so the crate hovers in place while the structure
            // starts.
            crate->AddComponent<RigidBody>()->SetIsKinematic(true);
            crate->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
            loads.push_back(crate->AddComponent<LvlObj>());
        }
        // Lets the newly made bodies enter the world first, so that rebuilds caused by the setup
        // are not counted against Go.
        engine->RunFrames(2);
        PhysicsWorld& world = PhysicsWorld::Current();
        int before = world.stats().rebuilds;

        GameStatus::status = Status::RUNNING;
        DrawControl::Instance()->Go();
        engine->RunFrames(6);
        for (LvlObj* load : loads)
            load->Active();
        engine->RunFrames(30);
        EXPECT_LE(world.stats().rebuilds - before, 1) << "across Go and the release";
        for (BridgeBeam* beam : beams)
            EXPECT_FALSE(beam->GetBeam()->rbd->isKinematic());
        for (LvlObj* load : loads) {
            EXPECT_FALSE(load->GetComponent<RigidBody>()->isKinematic());
            // Any drop below the starting height of 0.4 proves that the crate was really released,
            // so the low rebuild count was not reached by leaving it asleep.
            EXPECT_LT(load->transform().position().y, 0.4f) << "a released load falls onto the deck";
        }

        int atReset = world.stats().rebuilds;
        DrawControl::Instance()->Reset();
        for (LvlObj* load : loads)
            load->Reset();
        engine->RunFrames(2);
        EXPECT_LE(world.stats().rebuilds - atReset, 1) << "across the reset";

        GameStatus::status = Status::PLAYING;
        DrawControl::Instance()->ClearDrewBeams();
        for (AnchorPoint* a : anchors)
            a->gameObject().SetActive(false);
        for (LvlObj* load : loads)
            SceneObject::Destroy(&load->gameObject());
        // Gives the removals a frame to take effect before the next row builds at the same
        // positions.
        engine->RunFrames(1);
    }
}

} // namespace
} // namespace spanfall::test
