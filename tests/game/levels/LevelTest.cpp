/*
 * Builds levels from definitions made in memory and checks what the running game makes of them:
 * load mass, hint count, the swap of load and coin spot, and camera limits. The fixture tests
 * change a LevelFile from GroundLevel, pass a list of them to Build and then read the result from
 * the live controllers. The yaw cases call a static helper and need no scene. The backdrop test
 * uses plain scene objects and depends on the order of its EnableEnv calls.
 */
#include "game/levels/Level.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/EnvironmentControl.h"
#include "game/levels/FlowFixture.h"
#include "game/levels/LevelControl.h"
#include "game/levels/LvlObj.h"
#include "game/presentation/CameraControl.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

// Takes the single ground load as a pattern and adds three copies at x = 2, 4 and 6, so the total
// mass has four loads to be divided among. GroundLevel must supply at least one load, since
// loads[0] is read.
LevelFile FourLoads() {
    LevelFile f = FlowFixture::GroundLevel("four");
    BodyDef load = f.loads[0];
    for (int i = 1; i < 4; ++i) {
        load.name = "crate " + std::to_string(i);
        load.position = {2.0f * i, 0.5f, 0};
        f.loads.push_back(load);
    }
    f.totalMass = 50;
    f.fallModeMassOffset = 11;
    return f;
}

TEST_F(FlowFixture, LoadMassIsSharedInEitherMode) {
    std::vector<LevelFile> list(6, GroundLevel("filler"));
    list[0] = FourLoads();
    Build("", list);
    EXPECT_FLOAT_EQ(Current()->lvlObjs[2]->rigidbody()->mass(), 12.5f);
    game->FallMode(1);
    // Fall mode adds the offset before sharing: (50 + 11) / 4 is 15.25, and the expected value is
    // its whole part, while the normal share of 50 / 4 keeps its half.
    EXPECT_FLOAT_EQ(Current()->lvlObjs[2]->rigidbody()->mass(), 15.0f);
}

TEST_F(FlowFixture, HintCountIsZeroWithoutHints) {
    LevelFile f = GroundLevel("hints");
    f.points[1].hints = {{0, BeamType::IRON}};
    std::vector<LevelFile> list(6, GroundLevel("filler"));
    list[0] = f;
    list[1] = f;
    // Both levels carry the same hints, so only this flag can bring the second count to 0.
    list[1].haveHint = false;
    Build("", list);
    EXPECT_EQ(levels->_levels[0]->GetHintCount(), 2);
    EXPECT_EQ(levels->_levels[1]->GetHintCount(), 0);
}

TEST_F(FlowFixture, MainInitOutsideBonusLeavesLoadAndCoinSpotAsTheyWere) {
    LevelFile f = GroundLevel("coins");
    f.coinSpot = CoinSpotDef{{0, 5, 0}, 2};
    std::vector<LevelFile> list(7, f);
    Build("", list);
    Level* level = levels->_levels[0].Get();
    ASSERT_FALSE(levels->isBonusLvl);
    EXPECT_TRUE(level->lvlObjs[0]->gameObject().activeSelf());
    EXPECT_FALSE(level->GetCoinCreateTrans()->activeSelf());

    // Level number 5 is a bonus level: the load gives way to the coin spot.
    LevelControl::SaveLevel(4);
    levels->Init(5);
    // Level numbers start at 1 and the list at 0, so number 5 is index 4.
    Level* bonus = levels->_levels[4].Get();
    ASSERT_EQ(Current(), bonus);
    EXPECT_TRUE(levels->isBonusLvl);
    EXPECT_FALSE(bonus->lvlObjs[0]->gameObject().activeSelf());
    EXPECT_TRUE(bonus->GetCoinCreateTrans()->activeSelf());
}

TEST_F(FlowFixture, LevelHandsTheCameraItsStartAndLimits) {
    LevelFile f = GroundLevel("camera");
    f.camera = CameraDef{{3, 4, 12}, 9, -1, Vector3{-10, 0, -10}, Vector3{10, 0, -10}};
    std::vector<LevelFile> list(6, f);
    Build("", list);
    CameraControl* camera = CameraControl::Instance();
    EXPECT_NEAR(Vector3::Distance(camera->GetCameraPos(), {3, 4, 12}), 0, 1e-3f);
    EXPECT_EQ(camera->upDownLimit, Vector2(-1, 9));
    EXPECT_TRUE(camera->haveLeftRightLimit);
    // The left marker (-10, 0, -10) lies at yaw 225 and the right one (10, 0, -10) at 135, so x
    // holds the larger angle here.
    EXPECT_NEAR(camera->leftRightLimit.x, 225, 1e-3f);
    EXPECT_NEAR(camera->leftRightLimit.y, 135, 1e-3f);
}

struct YawCase {
    Vector3 marker;
    float yaw;
};

class MarkerYawTest : public ::testing::TestWithParam<YawCase> {};

TEST_P(MarkerYawTest, HeadingFromTheOrigin) {
    EXPECT_NEAR(Level::YawFromOrigin(GetParam().marker), GetParam().yaw, 1e-3f);
}

// Yaw runs from +z towards +x and stays within 0 to 360, so -x gives 270 and not -90. Height plays
// no part, and the origin, which has no direction, gives 0.
INSTANTIATE_TEST_SUITE_P(Markers, MarkerYawTest,
                         ::testing::Values(YawCase{{0, 0, 0}, 0}, YawCase{{0, 5, 3}, 0},
                                           YawCase{{3, 0, 0}, 90}, YawCase{{0, 0, -2}, 180},
                                           YawCase{{-1, 7, 0}, 270}, YawCase{{-1, 0, -1}, 225}));

TEST_F(GameFixture, EnableEnvSwitchesOneBackdropAtATime) {
    auto* control = SceneObject::Create("Environments")->AddComponent<EnvironmentControl>();
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    b->SetActive(false);
    control->EnableEnv(a);
    control->EnableEnv(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // Null neither switches the current backdrop off nor replaces it as the last one.
    control->EnableEnv(nullptr);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(control->lastEnvironment(), b);
    // The one already on goes off and on again.
    struct Counter : Component {
        int enables = 0;
        void OnEnable() override { ++enables; }
    };
    auto* counter = b->AddComponent<Counter>();
    control->EnableEnv(b);
    EXPECT_TRUE(b->activeSelf());
    // One enable comes from adding the counter to an active object, the second from the off and
    // on.
    EXPECT_EQ(counter->enables, 2);
}

} // namespace
} // namespace spanfall
