/*
 * Checks how a camera rig turns, rises, zooms and sweeps: a pivot object carries the yaw and
 * height, and the camera hangs behind it on its local z axis. CameraTest builds that pair by hand,
 * so that the tests can call the rig directly and compare the results with worked numbers; moves
 * that take time are played through engine frames. The screen size is shared static state that the
 * turning speed depends on, so it is set before the component is added and reset after each test.
 */
#include "game/presentation/CameraControl.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/presentation/Rotate.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace spanfall {
namespace {

/// The rig alone: a pivot at the origin with the camera 10 behind it.
class CameraTest : public GameFixture {
protected:
    void SetUp() override { Rig(Screen::DEFAULT_WIDTH); }
    void TearDown() override { Screen::Reset(); }

    // The size has to be set first, because rotationSpeed is already fixed when AddComponent
    // returns, as DragFactorTest shows.
    void Rig(int screenWidth) {
        Screen::SetSize(screenWidth, 1920);
        SceneObject* pivot = SceneObject::Create("CameraRig");
        camera = SceneObject::Create("Main Camera", &pivot->transform());
        camera->transform().SetLocalPosition({0, 0, -10});
        rig = pivot->AddComponent<CameraControl>();
        rig->cameraTransform = camera;
    }
    /// Plays frames and returns the pivot's yaw after each.
    std::vector<float> Yaws(double seconds) {
        std::vector<float> out;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine->RunFrames(1);
            out.push_back(rig->yaw());
        }
        return out;
    }

    SceneObject* camera = nullptr;
    CameraControl* rig = nullptr;
};

struct ZoomCase {
    float value, localZ;
};

class ZoomTest : public CameraTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomTest, PinchStopsAtTheBounds) {
    rig->Zoom(GetParam().value);
    EXPECT_FLOAT_EQ(rig->cameraLocalZ(), GetParam().localZ);
}

// One unit of pinch moves the camera 4 along local z from its start at -10: 0.5 gives -8 and -1
// gives -14. A pinch of 3 would reach 2 and is held at -1; one of -6 would reach -34 and is held
// at -30.
INSTANTIATE_TEST_SUITE_P(Pinches, ZoomTest,
                         ::testing::Values(ZoomCase{0.5f, -8}, ZoomCase{-1, -14}, ZoomCase{3, -1},
                                           ZoomCase{-6, -30}));

TEST_F(CameraTest, VerticalLimitHoldsWhileTheSameDragStillTurns) {
    rig->SetUpDownLimit(-1, 2);
    float yaw = rig->yaw();
    rig->Drag({100, 1000}, {175, 0}); // finger up 1000 px: +5 wanted, 2 allowed; 75 px right
    EXPECT_FLOAT_EQ(rig->transform().position().y, 2);
    // The rise was cut from 5 to 2, yet the turn must be worth the full 75 pixels: cutting one
    // axis of a drag does not shorten the other.
    float turn = 75 * rig->rotationSpeed / CameraControl::c_divider;
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, rig->yaw()), turn, 1e-3f);
    rig->UpDown(-5000);
    EXPECT_FLOAT_EQ(rig->transform().position().y, -1);
}

struct DragCase {
    int screenWidth;
    float rotationSpeed, turnFor75Pixels;
};

// Derives from GameFixture and not from CameraTest, whose SetUp would add a rig at the default
// width before the case sets its own.
class DragFactorTest : public GameFixture, public ::testing::WithParamInterface<DragCase> {
    void TearDown() override { Screen::Reset(); }
};

TEST_P(DragFactorTest, TurnFollowsTheScreenWidth) {
    Screen::SetSize(GetParam().screenWidth, 1920);
    auto* rig = SceneObject::Create("CameraRig")->AddComponent<CameraControl>();
    EXPECT_FLOAT_EQ(rig->rotationSpeed, GetParam().rotationSpeed);
    rig->Drag({0, 500}, {75, 500});
    EXPECT_NEAR(rig->yaw(), GetParam().turnFor75Pixels, 1e-3f);
}

// The speeds equal the number of whole 540s in the width: 720 gives 1, 1080 gives 2, and 539 gives
// 0, where a drag does not turn at all. A speed of 1 turns 10 degrees for 75 pixels.
INSTANTIATE_TEST_SUITE_P(Screens, DragFactorTest,
                         ::testing::Values(DragCase{720, 1, 10}, DragCase{1080, 2, 20}, DragCase{539, 0, 0},
                                           DragCase{2160, 4, 40}),
                         [](const auto& info) { return "w" + std::to_string(info.param.screenWidth); });

// The point is split up: its height 3 goes to the pivot, its distance from the axis, the root of
// 36 + 64, becomes local z -10, and the yaw is -143.13 + 360 = 216.87.
TEST_F(CameraTest, PlacementPutsTheCameraOnThePointFacingTheAxis) {
    rig->SetStartPos({6, 3, 8});
    EXPECT_LT(Vector3::Distance(rig->GetCameraPos(), {6, 3, 8}), 1e-3f);
    EXPECT_NEAR(rig->transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(rig->transform().position().z, 0, 1e-4f);
    EXPECT_FLOAT_EQ(rig->initialY, 3);
    EXPECT_NEAR(rig->intialLocalZ, -10, 1e-4f);
    // Looking from the point towards the pivot axis: the pivot faces away from the point.
    EXPECT_NEAR(rig->yaw(), std::atan2(-6.0f, -8.0f) * 180 / 3.14159265f + 360, 1e-3f);
}

TEST_F(CameraTest, UnboundedSweepTurnsOneWayAtFifteenDegreesPerSecond) {
    rig->SetStartPos({0, 0, -10});
    rig->SetLeftRightLimit(false, 0, 0);
    float before = rig->yaw();
    rig->LevelCompleted();
    std::vector<float> yaws = Yaws(10);
    float turned = 0;
    float last = before;
    // Adding up signed steps keeps the total right when the yaw wraps from 360 to 0. Ten seconds
    // at 0.25 degrees a frame make 150.
    for (float y : yaws) {
        float step = Mathf::DeltaAngle(last, y);
        ASSERT_GT(step, 0);
        turned += step;
        last = y;
    }
    EXPECT_NEAR(turned, 150, 1);
}

TEST_F(CameraTest, BoundedSweepTurnsBackAtEachBound) {
    rig->SetStartPos({0, 0, -10});
    rig->transform().SetEulerAngles({0, 150, 0});
    // The sweep turns back at 200 and 100 and starts at 150, so at 15 degrees per second the
    // second turn comes after about 150 degrees, or 10 of the 20 seconds.
    rig->SetLeftRightLimit(true, 200, 100);
    rig->LevelCompleted();
    std::vector<float> yaws = Yaws(20);
    float highest = *std::max_element(yaws.begin(), yaws.end());
    float lowest = *std::min_element(yaws.begin(), yaws.end());
    // The yaw crosses the bound before it turns back, so it may overshoot, but by less than two
    // frames' steps of 0.25.
    EXPECT_GT(highest, 200);
    EXPECT_LT(highest, 200.5f);
    EXPECT_LT(lowest, 100);
    EXPECT_GT(lowest, 99.5f);
    int turns = 0;
    for (size_t i = 2; i < yaws.size(); ++i)
        if ((yaws[i] - yaws[i - 1]) * (yaws[i - 1] - yaws[i - 2]) < 0)
            ++turns;
    EXPECT_GE(turns, 2);
    rig->Restart();
    float stopped = rig->yaw();
    engine->RunFrames(10);
    EXPECT_FLOAT_EQ(rig->yaw(), stopped);
}

TEST_F(CameraTest, FlyToBeamInterpolatesTheYawAsPlainNumbers) {
    rig->SetStartPos({0, 0, -10});
    rig->transform().SetEulerAngles({0, 350, 0});
    SceneObject* beam = SceneObject::Create("beam");
    // The pivot must end facing away from the beam: yaw 10 looks along (sin 10, 0, cos 10).
    float r = 10 * 3.14159265f / 180;
    beam->transform().SetPosition({-std::sin(r) * 5, 1, -std::cos(r) * 5});
    int called = 0;
    rig->GoToBeamWithCallBack(*beam, [&] { ++called; });
    std::vector<float> yaws = Yaws(2.2);
    // From 350 to 10 the short way is 20 degrees through 0 and never comes near 180; plain
    // interpolation runs down 340 degrees and passes it.
    bool passedBack = std::any_of(yaws.begin(), yaws.end(), [](float y) { return y > 170 && y < 190; });
    EXPECT_TRUE(passedBack);
    EXPECT_NEAR(yaws.back(), 10, 0.05f);
    EXPECT_EQ(called, 0); // the callback waits half a second after the flight
    engine->RunHeadless(0.4);
    EXPECT_EQ(called, 1);
}

TEST_F(CameraTest, RotateSpinsItsObjectAboutItsOwnAxes) {
    auto* spin = SceneObject::Create("windmill")->AddComponent<Rotate>();
    spin->speed = 2;
    spin->eulerAngles = {0, 45, 0};
    engine->RunHeadless(1);
    EXPECT_NEAR(spin->transform().eulerAngles().y, 90, 0.5f);
}

TEST_F(CameraTest, RestartAfterTheSweepPutsTheCameraBackAtItsPlacement) {
    rig->SetStartPos({6, 3, 8});
    float placedYaw = rig->yaw();
    rig->LevelCompleted();
    engine->RunHeadless(3);
    ASSERT_GT(std::abs(Mathf::DeltaAngle(placedYaw, rig->yaw())), 30);
    rig->Restart();
    EXPECT_LT(Vector3::Distance(rig->GetCameraPos(), {6, 3, 8}), 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(placedYaw, rig->yaw()), 0, 1e-3f);
    engine->RunFrames(10);
    EXPECT_LT(Vector3::Distance(rig->GetCameraPos(), {6, 3, 8}), 1e-3f);
}

TEST_F(CameraTest, ADragTurnsAtMostItsBoundEitherWayAndAlwaysBack) {
    rig->SetStartPos({0, 2, 10});
    float placedYaw = rig->yaw();
    for (int i = 0; i < 40; ++i)
        rig->Drag({0, 500}, {500, 500});
    EXPECT_NEAR(Mathf::DeltaAngle(placedYaw, rig->yaw()), CameraControl::MAX_DRAG_TURN, 1e-3f);
    // Twice as many drags go back, since they have to cross from one bound to the other.
    for (int i = 0; i < 80; ++i)
        rig->Drag({500, 500}, {0, 500});
    EXPECT_NEAR(Mathf::DeltaAngle(placedYaw, rig->yaw()), -CameraControl::MAX_DRAG_TURN, 1e-3f);

    // Left beyond the bound by the after-win sweep, a drag turns only back.
    rig->transform().SetEulerAngles({0, placedYaw + 100, 0});
    rig->Drag({0, 500}, {100, 500});
    EXPECT_NEAR(Mathf::DeltaAngle(placedYaw, rig->yaw()), 100, 1e-3f);
    rig->Drag({100, 500}, {0, 500});
    EXPECT_LT(Mathf::DeltaAngle(placedYaw, rig->yaw()), 100);
}

TEST_F(CameraTest, AFullPinchInStopsWhileABuildPointIsStillOnTheScreen) {
    auto* lens = camera->AddComponent<Camera>();
    rig->SetStartPos({0, 2.5f, 15});
    rig->SetFocusPoints({{-1.5f, 0, 0}, {1.5f, 0, 0}});
    // A point counts when it is in front of the camera and inside the screen edges; without the
    // test on z, a point behind the camera could count too.
    auto onScreen = [&] {
        int shown = 0;
        for (Vector3 p : rig->focusPoints) {
            Vector3 s = lens->WorldToScreenPoint(p);
            shown += s.z > 0 && s.x >= 0 && s.x <= Screen::width() && s.y >= 0 && s.y <= Screen::height();
        }
        return shown;
    };
    ASSERT_EQ(onScreen(), 2);
    for (int i = 0; i < 20; ++i)
        rig->Zoom(3);
    float nearest = rig->cameraLocalZ();
    // Stopping more than 1 short of the plain bound shows that the focus points held the camera,
    // not MAX_ZOOM.
    EXPECT_LT(nearest, CameraControl::MAX_ZOOM - 1);
    EXPECT_GE(onScreen(), 1);
    rig->Zoom(3);
    EXPECT_FLOAT_EQ(rig->cameraLocalZ(), nearest);
    // Moving back is never held.
    rig->Zoom(-0.5f);
    EXPECT_FLOAT_EQ(rig->cameraLocalZ(), nearest - 2);
    // Lifted far above every point, a pinch in does nothing.
    rig->transform().SetPosition({0, 40, 0});
    ASSERT_EQ(onScreen(), 0);
    float away = rig->cameraLocalZ();
    rig->Zoom(1);
    EXPECT_FLOAT_EQ(rig->cameraLocalZ(), away);
}

} // namespace
} // namespace spanfall
