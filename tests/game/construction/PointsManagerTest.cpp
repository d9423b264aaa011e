#include "ConstructionFixture.h"

#include "game/construction/PointsManager.h"
#include "game/core/Constants.h"

#include <gtest/gtest.h>

namespace spanfall::test {
namespace {

using PointsManagerTest = ConstructionFixture;

TEST_F(PointsManagerTest, IndicesGrowAndSavedIndicesMoveTheCounterOn) {
    PointsManager& pm = *PointsManager::Instance();
    pm.Reset();
    AnchorPoint* a = Anchor({0, 0, 0});
    AnchorPoint* b = Anchor({3, 0, 0});
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(b->index, 1);
    pm.AddPoint(7, a);
    EXPECT_EQ(pm.indexCount, 8);
    EXPECT_EQ(pm.GetPointByIndex(7), a);
    EXPECT_EQ(pm.GetPointByIndex(0), a);
    EXPECT_EQ(pm.GetPointByIndex(-1), nullptr);
    EXPECT_EQ(pm.GetPointByIndex(5), nullptr);
    pm.Reset();
    EXPECT_EQ(pm.indexCount, 0);
    EXPECT_EQ(pm.GetPointByIndex(0), nullptr);
}

TEST_F(PointsManagerTest, KeysJoinSpotsInEitherDirectionAndFreeEndsUseTheirOwnIndex) {
    AnchorPoint* a = Anchor({0, 0, 0});
    AnchorPoint* b = Anchor({3, 0, 0});
    DrawControl& draw = *DrawControl::Instance();
    BridgeBeam* ab = Place(a, {3, 0, 0}, b);
    ASSERT_TRUE(ab->gameObject().activeSelf());
    EXPECT_EQ(PointsManager::ConnectionKey(*ab), std::to_string(a->index) + "_" + std::to_string(b->index));
    float used = draw.usedCost;

    // B to A has the same key: the second beam is destroyed and its price refunded.
    BridgeBeam* ba = Place(b, {0, 0, 0}, a);
    EXPECT_FALSE(ba->gameObject().activeSelf());
    EXPECT_EQ(draw.bridgeBeams.size(), 1u);
    EXPECT_FLOAT_EQ(draw.usedCost, used);

    // A free end keys by its own end point; a beam from that free end shares its index.
    BridgeBeam* free = Place(a, {0, 3, 0}, nullptr);
    EXPECT_EQ(PointsManager::ConnectionKey(*free),
              std::to_string(a->index) + "_" + std::to_string(free->PointEnd()->index));
    BridgeBeam* onward = Place(free->PointEnd(), {3, 0, 0}, b);
    EXPECT_EQ(onward->GetStartAnchorIndex(), free->PointEnd()->index);
    EXPECT_TRUE(onward->gameObject().activeSelf());
    EXPECT_EQ(PointsManager::Instance()->connections.size(), 3u);
    EXPECT_FALSE(PointsManager::Instance()->AddConnection(onward));

    draw.RemoveBeams(onward);
    EXPECT_EQ(PointsManager::Instance()->connections.size(), 2u);
}

// Four beams meet at S, the free end of `anchorBeam`; three others end there and hang on
// it. Deleting `anchorBeam` hands the role to the first of them; undo re-attaches the
// restored end to the new anchor, hidden.
TEST_F(PointsManagerTest, DeletingTheAnchorBeamHandsTheSpotOverAndUndoReattaches) {
    const Vector3 s{0, 3, 0};
    AnchorPoint* a = Anchor({0, 0, 0});
    AnchorPoint* b = Anchor({-3, 0, 0});
    AnchorPoint* c = Anchor({3, 0, 0});
    AnchorPoint* d = Anchor({3, 3, 0});
    BridgeBeam* anchorBeam = Place(a, s, nullptr);
    BeamPoint* spot = anchorBeam->PointEnd();
    ASSERT_TRUE(spot->isAnchor);
    BridgeBeam* first = Place(b, s, spot);
    BridgeBeam* second = Place(c, s, spot);
    BridgeBeam* third = Place(d, s, spot);
    ASSERT_EQ(spot->beamPoints.size(), 3u);

    anchorBeam->ForceDestroy(true);
    EXPECT_FALSE(anchorBeam->gameObject().activeSelf());
    BeamPoint* heir = first->PointEnd();
    EXPECT_TRUE(heir->isAnchor);
    EXPECT_EQ(heir->gameObject().layer(), Constants::LayerData::POINT);
    EXPECT_TRUE(heir->meshRenderer->enabled());
    EXPECT_EQ(first->anchorEnd.Get(), nullptr);
    EXPECT_EQ(second->anchorEnd.Get(), heir);
    EXPECT_EQ(third->anchorEnd.Get(), heir);
    ASSERT_EQ(heir->beamPoints.size(), 2u);
    EXPECT_EQ(spot->anchorBeamPoint.Get(), heir);
    EXPECT_FALSE(spot->isAnchor);

    anchorBeam->Revive();
    EXPECT_TRUE(anchorBeam->gameObject().activeSelf());
    EXPECT_EQ(anchorBeam->anchorEnd.Get(), heir);
    EXPECT_FALSE(spot->isAnchor);
    EXPECT_FALSE(spot->meshRenderer->enabled());
    EXPECT_EQ(heir->beamPoints.size(), 3u);

    // At Go the others hinge to the new anchor's body.
    DrawControl::Instance()->Go();
    EXPECT_EQ(second->endJoint->connectedBody(), heir->rbd.Get());
    EXPECT_EQ(third->endJoint->connectedBody(), heir->rbd.Get());
    EXPECT_FALSE(first->endJoint);
}

} // namespace
} // namespace spanfall::test
