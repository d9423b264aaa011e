#include "PhysicsFixture.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace spanfall::test {
namespace {

/// A square tube 0.12 across from `a` to `b` in the z = 0 plane, as rings of four corners;
/// the middle rings are lifted by `wobble`, as a finger's stroke is.
std::vector<Vector3> Tube(Vector3 a, Vector3 b, int rings, float wobble) {
    Vector3 along = (b - a).Normalized();
    Vector3 side = Vector3::Cross(along, {0, 0, 1}).Normalized() * 0.06f;
    Vector3 depth{0, 0, 0.06f};
    std::vector<Vector3> corners;
    for (int i = 0; i < rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings - 1);
        Vector3 c = Vector3::Lerp(a, b, t) + (i > 0 && i < rings - 1 ? Vector3{0, wobble, 0} : Vector3{});
        for (Vector3 corner : {c - side - depth, c + side - depth, c + side + depth, c - side + depth})
            corners.push_back(corner);
    }
    return corners;
}

class MeshColliderTest : public PhysicsTest {
protected:
    MeshCollider* Static(const std::vector<Vector3>& vertices) {
        SceneObject* o = SceneObject::Create("hull");
        auto* hull = o->AddComponent<MeshCollider>();
        hull->SetVertices(vertices);
        return hull;
    }
    /// Where a ray from high above, straight down at x, meets the colliders.
    float TopAt(float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit) ? hit.point.y : -1e9f;
    }
};

TEST_F(MeshColliderTest, AHullWithinAFingersWobbleOfABoxCollidesAsThatBox) {
    const float wobble = 0.008f;
    MeshCollider* hull = Static(Tube({-2, 0, 0}, {2, 1, 0}, 6, wobble));
    Pose offset = hull->ShapeOffset();
    EXPECT_LT(Vector3::Distance(offset.position, {0, 0.5f + wobble / 2, 0}), 0.01f);
    Vector3 along = offset.rotation * Vector3{0, 0, 1};
    EXPECT_GT(std::fabs(Vector3::Dot(along, Vector3{4, 1, 0}.Normalized())), 0.999f) << "laid along the tube";
    // Its top is the tube's own, a flat face: no margin around it, no ridge where it bends.
    float slope = 1.0f / 4.0f, across = 0.06f * std::sqrt(1 + slope * slope);
    for (float x : {-1.0f, 0.0f, 1.0f})
        EXPECT_NEAR(TopAt(x), 0.5f + x * slope + across + wobble / 2, 0.006f) << x;
}

TEST_F(MeshColliderTest, AnyOtherHullIsTheMeshsOwnSize) {
    // A ridge: a triangle 2 wide and 1 high, 1 deep.
    std::vector<Vector3> ridge;
    for (float z : {-0.5f, 0.5f})
        for (Vector3 p : {Vector3{-1, 0, z}, Vector3{1, 0, z}, Vector3{0, 1, z}})
            ridge.push_back(p);
    MeshCollider* hull = Static(ridge);
    EXPECT_EQ(hull->ShapeOffset().position, Vector3{}) << "no box";
    EXPECT_NEAR(TopAt(0.5f), 0.5f, 0.005f) << "Bullet's margin would stand 4 cm out of the slope";
    EXPECT_NEAR(TopAt(-0.5f), 0.5f, 0.005f);
}

} // namespace
} // namespace spanfall::test
