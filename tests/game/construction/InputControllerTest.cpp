/*
 * Sends finger input into small hand-built scenes and checks what it turns into: a beam being
 * drawn, the camera turning, a zoom or a deletion. The touch tests place anchors and beams, aim at
 * world positions and then read the outcome from shared state such as GameStatus::controlStatus,
 * DrawControl's usedCost and the yaw of the camera rig. When the last finger lifts, controlStatus
 * is expected back at NONE.
 */
#include "ConstructionFixture.h"

#include "game/construction/InputController.h"
#include "game/core/Constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spanfall::test {
namespace {

using InputControllerTest = ConstructionFixture;

TEST_F(InputControllerTest, MinimumDragScalesWithTheScreenWidthInWholePixels) {
    EXPECT_EQ(InputController::MinDragFor(1080), 100);
    // The result is cut, not rounded: 100 * 720 / 1080 is 66.67 and gives 66.
    EXPECT_EQ(InputController::MinDragFor(720), 66);
    EXPECT_EQ(InputController::Instance()->MIN_DRAG, InputController::MinDragFor(540));
}

TEST_F(InputControllerTest, APointHiddenBehindSceneryDragsTheCameraInstead) {
    AnchorPoint* a = Anchor({0, 0, 0});
    Press(a->transform().position());
    EXPECT_EQ(GameStatus::controlStatus, ControlStatus::BUILDING);
    Release(a->transform().position());
    // Zeroed by hand so that the cost check at the end sees only what the blocked press did.
    DrawControl::Instance()->usedCost = 0;

    SceneObject* rock = SceneObject::Create("Rock");
    rock->SetLayer(Constants::LayerData::HIDDEN);
    // A smaller z is nearer the camera, so this box, from z -4.5 to -3.5, covers the point at the
    // origin.
    rock->transform().SetPosition({0, 0, -4});
    rock->AddComponent<BoxCollider>()->SetSize({2, 2, 1});
    engine->RunFrames(2);
    float yawBefore = rig->yaw();
    Press(a->transform().position());
    EXPECT_EQ(GameStatus::controlStatus, ControlStatus::DRAG);
    Finger(TouchEvent::Type::Move, ScreenOf(a->transform().position()) + Vector2{80, 0}, 2);
    EXPECT_NE(rig->yaw(), yawBefore);
    Finger(TouchEvent::Type::Up, ScreenOf(a->transform().position()) + Vector2{80, 0}, 2);
    EXPECT_EQ(GameStatus::controlStatus, ControlStatus::NONE);
    EXPECT_FLOAT_EQ(DrawControl::Instance()->usedCost, 0);
}

TEST_F(InputControllerTest, TwoTapsOnABeamDeleteItOnlyWithinHalfASecond) {
    struct Row {
        float gapSeconds;
        bool deleted;
    };
    for (Row r : {Row{0.4f, true}, Row{0.6f, false}}) {
        AnchorPoint* a = Anchor({-2, 4, 0});
        AnchorPoint* b = Anchor({2, 4, 0});
        BridgeBeam* beam = Place(a, b->transform().position(), b);
        engine->RunFrames(2);
        Vector3 middle{0, 4, 0};
        Tap(middle);
        // Three sixtieths of a second come off the wait, so 0.4 becomes 0.35, leaving room for the
        // frames the taps themselves take.
        engine->RunHeadless(r.gapSeconds - 3.0 / 60);
        Tap(middle);
        EXPECT_EQ(!beam->gameObject().activeSelf(), r.deleted) << r.gapSeconds;
        if (!r.deleted) {
            // The late second tap opened a new window: a third tap now deletes.
            Tap(middle);
            EXPECT_FALSE(beam->gameObject().activeSelf());
        }
        EXPECT_EQ(GameStatus::controlStatus, ControlStatus::NONE);
        // A second of idling outlasts the half-second window, so this row's last tap cannot pair
        // with the next row's first.
        engine->RunHeadless(1);
    }
}

TEST_F(InputControllerTest, ABaseBeamInFrontDoesNotShieldTheBeamBehindIt) {
    AnchorPoint* a = Anchor({-2, 0, 0});
    AnchorPoint* b = Anchor({2, 0, 0});
    BridgeBeam* normal = Place(a, b->transform().position(), b);
    // The upright beam stands one unit nearer the camera and crosses the level one where the taps
    // land.
    AnchorPoint* c = Anchor({0, -2, -1});
    AnchorPoint* d = Anchor({0, 2, -1});
    BridgeBeam* base = Place(c, d->transform().position(), d);
    base->isBase = true;
    engine->RunFrames(2);
    Tap({0, 0, 0});
    Tap({0, 0, 0});
    EXPECT_FALSE(normal->gameObject().activeSelf());
    EXPECT_TRUE(base->gameObject().activeSelf());

    // Double-tapping the base beam alone is refused with its toast.
    Tap({0, 1, -1});
    Tap({0, 1, -1});
    EXPECT_TRUE(base->gameObject().activeSelf());
    EXPECT_EQ(Toast(), "这是基本组件!\n不能删除。");
}

TEST_F(InputControllerTest, DoubleTapsDeleteNothingDuringARunInMainMode) {
    AnchorPoint* a = Anchor({-2, 0, 0});
    AnchorPoint* b = Anchor({2, 0, 0});
    BridgeBeam* beam = Place(a, b->transform().position(), b);
    // The status is set directly, without Go, so the refusal is tested against the status alone.
    GameStatus::status = Status::RUNNING;
    engine->RunFrames(2);
    Tap({0, 0, 0});
    Tap({0, 0, 0});
    EXPECT_TRUE(beam->gameObject().activeSelf());
}

TEST_F(InputControllerTest, ASecondFingerCancelsTheHalfDrawnBeamAndLiftingOneDragsOnWithoutAJump) {
    AnchorPoint* a = Anchor({0, 0, 0});
    Vector2 start = ScreenOf(a->transform().position());
    Press(a->transform().position());
    Finger(TouchEvent::Type::Move, start + Vector2{0, 150}, 2);
    DrawControl& draw = *DrawControl::Instance();
    ASSERT_TRUE(draw.currentBeam);
    // Kept as a plain pointer because the cancel empties currentBeam, and the beam's inactive
    // state is checked after that.
    BridgeBeam* halfDrawn = draw.currentBeam.Get();
    EXPECT_FLOAT_EQ(draw.usedCost, 50);

    Vector2 second = start + Vector2{200, -200};
    Finger(TouchEvent::Type::Down, second, 2, 1);
    EXPECT_EQ(GameStatus::controlStatus, ControlStatus::ZOOM);
    EXPECT_FALSE(draw.currentBeam);
    EXPECT_FALSE(halfDrawn->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(draw.usedCost, 0);

    Finger(TouchEvent::Type::Up, second, 1, 1);
    EXPECT_EQ(GameStatus::controlStatus, ControlStatus::DRAG);
    // The drag must restart from the finger that stayed. Measured from the lifted one at x + 200,
    // the next move to x + 10 would count as -190 pixels instead of 10.
    EXPECT_EQ(InputController::Instance()->lastTouchPoint, (start + Vector2{0, 150}));
    float yaw = rig->yaw();
    Finger(TouchEvent::Type::Move, start + Vector2{10, 150}, 1);
    float expected = 10 * rig->rotationSpeed / CameraControl::c_divider;
    // Adding 360 before the remainder keeps the difference positive when yaw wraps: from 359 to 1
    // it is -358, which becomes 2.
    EXPECT_NEAR(std::fmod(rig->yaw() - yaw + 360.0f, 360.0f), expected, 1e-3f);
    Finger(TouchEvent::Type::Up, start + Vector2{10, 150}, 2);
    EXPECT_EQ(GameStatus::controlStatus, ControlStatus::NONE);
}

} // namespace
} // namespace spanfall::test
