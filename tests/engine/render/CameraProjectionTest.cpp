/*
 * Checks how Camera maps world points to pixels and depth, and pixels back to rays and points, and
 * which camera counts as the main one. The fixture sets a 540 by 960 screen and a tagged camera,
 * which Place then poses. The mapping depends on the shared Screen size, so tests may resize it
 * midway and TearDown restores it.
 */
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spanfall {
namespace {

struct CameraProjectionTest : ::testing::Test {
    Runtime runtime;
    Camera* camera = nullptr;
    void SetUp() override {
        Screen::SetSize(540, 960);
        SceneObject* object = SceneObject::Create("Main Camera");
        object->tag = "MainCamera";
        camera = object->AddComponent<Camera>();
    }
    void TearDown() override { Screen::Reset(); }
    void Place(Vector3 position, Vector3 euler, float fov) {
        camera->transform().SetPosition(position);
        camera->transform().SetEulerAngles(euler);
        camera->fieldOfView = fov;
    }
    // Takes away the part of v that runs along the ray and measures what is left. With direction
    // (0, 0, 1) and v = (3, 4, 10) that leaves (3, 4, 0), a distance of 5. The direction must have
    // length 1, and a point behind the origin also counts as on the line.
    static float DistanceToRay(const Ray& ray, Vector3 p) {
        Vector3 v = p - ray.origin;
        return (v - ray.direction * Vector3::Dot(v, ray.direction)).Magnitude();
    }
};

TEST_F(CameraProjectionTest, WorldToScreenThenScreenRayPassesThroughThePoint) {
    struct Pose {
        Vector3 position, euler;
        float fov;
    };
    const Pose poses[] = {
        {{0, 0, -10}, {0, 0, 0}, 60}, {{3, 8, -12}, {25, -15, 0}, 45}, {{-2, 1, 4}, {10, 160, 5}, 90}};
    const Vector3 points[] = {{0, 0, 0}, {1.5f, -0.5f, 2}, {-4, 3, 1}, {0.2f, 6, -3}};
    for (const Pose& pose : poses) {
        Place(pose.position, pose.euler, pose.fov);
        for (Vector3 p : points) {
            Vector3 s = camera->WorldToScreenPoint(p);
            // A point behind the camera or nearer than the near plane has no pixel to send a ray
            // through.
            if (s.z <= camera->nearClipPlane)
                continue;
            Ray ray = camera->ScreenPointToRay(s);
            EXPECT_LT(DistanceToRay(ray, p), 1e-3f)
                << "fov " << pose.fov << " point " << p.x << "," << p.y << "," << p.z;
            // DistanceToRay cannot tell front from back, so the side is checked separately.
            EXPECT_GT(Vector3::Dot(p - ray.origin, ray.direction), 0) << "the ray runs forward to the point";
            // The depth in s.z picks the one point along the pixel's ray.
            Vector3 back = camera->ScreenToWorldPoint(s);
            EXPECT_LT(Vector3::Distance(back, p), 1e-3f);
            EXPECT_NEAR(s.z, Vector3::Dot(p - pose.position, camera->transform().forward()), 1e-3f)
                << "depth is the distance along the camera's forward";
        }
    }
}

TEST_F(CameraProjectionTest, CentreRayHitsTheGroundWhereExpected) {
    // Pitched 30 degrees down from 5 m up: the centre of the screen looks at the ground
    // 5 / tan(30) in front of the camera's foot.
    Place({0, 5, -10}, {30, 0, 0}, 60);
    Ray ray = camera->ScreenPointToRay(Vector2{270, 480});
    ASSERT_LT(ray.direction.y, 0);
    // Solves origin.y + t * direction.y = 0 for the ground at y = 0; the downward direction
    // asserted above makes t positive.
    float t = -ray.origin.y / ray.direction.y;
    Vector3 hit = ray.GetPoint(t);
    EXPECT_NEAR(hit.x, 0, 1e-4f);
    // 5 / tan(30) is about 8.66, so the hit lies near z = -1.34.
    EXPECT_NEAR(hit.z, -10 + 5 / std::tan(30 * 3.14159265f / 180), 1e-3f);
    // Above the centre of the screen lies further away; right of it lies to the right.
    Ray higher = camera->ScreenPointToRay(Vector2{270, 600});
    // 120 pixels above the centre raise the ray by about 8 degrees, so it still points some 22
    // degrees down and meets the ground.
    EXPECT_GT(higher.GetPoint(-higher.origin.y / higher.direction.y).z, hit.z);
    Ray right = camera->ScreenPointToRay(Vector2{400, 480});
    EXPECT_GT(right.GetPoint(-right.origin.y / right.direction.y).x, 0);
}

TEST_F(CameraProjectionTest, ResizingChangesThePixelMapping) {
    Place({0, 0, -10}, {0, 0, 0}, 60);
    const Vector3 p{1, 2, 0};
    // At depth 10 with a 60 degree view, p lands about 83 pixels right of the centre and 166 above
    // it, near (353, 646).
    Vector3 small = camera->WorldToScreenPoint(p);
    EXPECT_GT(small.x, 270);
    EXPECT_GT(small.y, 480);

    Screen::SetSize(1080, 1920);
    Vector3 large = camera->WorldToScreenPoint(p);
    EXPECT_NEAR(large.x, small.x * 2, 1e-2f);
    EXPECT_NEAR(large.y, small.y * 2, 1e-2f);

    // A wider window keeps the vertical field of view: the same offset in pixels from the
    // new centre.
    Screen::SetSize(960, 960);
    Vector3 wide = camera->WorldToScreenPoint(p);
    // The offset of about 83 pixels is now counted from 480 instead of 270, because only the
    // height sets the scale.
    EXPECT_NEAR(wide.x - 480, small.x - 270, 1e-2f);
    EXPECT_NEAR(wide.y, small.y, 1e-2f);
    Ray ray = camera->ScreenPointToRay(wide);
    EXPECT_LT(DistanceToRay(ray, p), 1e-3f);
}

TEST_F(CameraProjectionTest, MainCameraPrefersTheTaggedOneAndForgetsDisabledOnes) {
    SceneObject* other = SceneObject::Create("Other");
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Deactivating the object withdraws its camera just as disabling the component does; with none
    // left, main() is null.
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
} // namespace spanfall
