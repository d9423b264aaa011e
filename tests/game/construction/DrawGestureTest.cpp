#include "ConstructionFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spanfall::test {
namespace {

using DrawGestureTest = ConstructionFixture;

// A beam drawn from point to point, with the finger going straight to the target (the
// trigger may enter the target and leave the start in one step) or stopping halfway, is
// added whatever its length and the camera's distance, or refused with a toast saying why.
TEST_F(DrawGestureTest, APointToPointBeamIsAddedOrRefusedWithAToastNeverLost) {
    struct Row {
        float cameraDistance, length, angleDegrees;
        bool halfway;
    };
    const Row rows[] = {
        {15, 0.6f, 0, false}, {15, 1.0f, 90, false}, {15, 1.4f, 45, true},   {15, 3.0f, 180, false},
        {25, 0.6f, 90, true}, {25, 1.0f, 0, false},  {25, 2.0f, -45, false}, {25, 6.0f, 30, false},
        {30, 0.5f, 0, false}, {30, 0.8f, 135, true}, {5, 0.6f, 0, false},    {5, 3.0f, -90, true},
        {15, 0.3f, 0, false}, {25, 0.4f, 90, false},
    };
    DrawControl& draw = *DrawControl::Instance();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "camera " << row.cameraDistance << ", length " << row.length << ", "
                     << row.angleDegrees << " degrees" << (row.halfway ? ", halfway stop" : ""));
        camera->transform().SetLocalPosition({0, 0, -row.cameraDistance});
        float angle = row.angleDegrees * 3.14159265f / 180;
        Vector3 from{-1, 0.5f, 0};
        Vector3 to = from + Vector3{std::cos(angle), std::sin(angle), 0} * row.length;
        AnchorPoint* a = Anchor(from);
        AnchorPoint* b = Anchor(to);
        engine->RunFrames(1);
        VisualControl::Instance()->errorVisualTxt->SetText("");
        size_t before = draw.bridgeBeams.size();

        Press(from);
        if (row.halfway)
            MoveTo(Vector3::Lerp(from, to, 0.5f));
        MoveTo(to);
        Release(to);

        bool added = draw.bridgeBeams.size() == before + 1;
        if (row.length < 0.5f) {
            EXPECT_FALSE(added);
            EXPECT_EQ(Toast(), DrawControl::TOO_SHORT_TEXT);
        } else {
            EXPECT_TRUE(added) << "toast: " << Toast();
            if (added) {
                EXPECT_NEAR(draw.bridgeBeams.back()->GetLengthOfBeam(), row.length, 1e-3f);
            }
            EXPECT_EQ(Toast(), "");
        }
        EXPECT_FLOAT_EQ(draw.usedCost, added ? draw.bridgeBeams.back()->GetUsedCost() : 0.0f);

        draw.ClearDrewBeams();
        a->gameObject().SetActive(false);
        b->gameObject().SetActive(false);
        engine->RunFrames(1);
    }
}

// Once snapped, leaving another point or moving within the snapped one keeps the snap;
// only leaving the snapped point undoes it, and a release off every point cancels the beam.
TEST_F(DrawGestureTest, TheSnapHoldsUntilTheFingerLeavesTheSnappedPoint) {
    DrawControl& draw = *DrawControl::Instance();
    AnchorPoint* a = Anchor({-3, 0, 0});
    AnchorPoint* b = Anchor({0, 0, 0});
    // Straight from the start onto the target: the trigger leaves the one as it enters the other.
    Press(a->transform().position());
    MoveTo(b->transform().position());
    ASSERT_TRUE(draw.isAnchorTrigged);
    EXPECT_EQ(draw.currentEnteredPoint.Get(), &b->gameObject());
    MoveTo({0.1f, 0.1f, 0});
    EXPECT_TRUE(draw.isAnchorTrigged) << "still on the snapped point";
    MoveTo({2.5f, 2.5f, 0});
    EXPECT_FALSE(draw.isAnchorTrigged);
    Release({2.5f, 2.5f, 0});
    EXPECT_TRUE(draw.bridgeBeams.empty());
    EXPECT_FLOAT_EQ(draw.usedCost, 0);
}

} // namespace
} // namespace spanfall::test
