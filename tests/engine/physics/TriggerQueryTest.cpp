/*
 * Checks trigger callbacks and the spatial queries of Physics against small scenes whose distances
 * can be worked out by hand. The trigger test runs once for each body kind and compares callback
 * counts on both objects involved. The query tests place shapes along the x axis or around the
 * origin and expect particular colliders, distances or counts. Most answers come straight after
 * the objects are created, with no simulation step between; the layer test does step, because it
 * judges by where the boxes end up.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <functional>

namespace spanfall::test {
namespace {

enum class TriggerKind { Static, Kinematic, Dynamic };
// Indexed by the enumerator's value, so the order must match TriggerKind.
const char* const KIND_NAMES[] = {"Static", "Kinematic", "Dynamic"};

class TriggerTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerKind> {};

// A 1 m box falls through a 2 m trigger volume onto the floor; with a dynamic trigger the
// volume falls through a static box instead.
TEST_P(TriggerTest, FallingBodyEntersOnceAndLeavesOnce) {
    SceneObject* volume = SceneObject::Create("volume");
    volume->transform().SetPosition({0, 3, 0});
    auto* box = volume->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    auto* volumeEvents = volume->AddComponent<PhysicsEvents>();
    SceneObject* other;
    if (GetParam() == TriggerKind::Dynamic) {
        // Moved before the body is added. The volume's underside starts at 7 and the post's top is
        // at 3.5, so it has 3.5 m to fall, the same gap as between the faller (underside 7.5) and
        // the resting volume (top 4).
        volume->transform().SetPosition({0, 8, 0});
        volume->AddComponent<RigidBody>();
        other = SceneObject::Create("post");
        other->transform().SetPosition({0, 3, 0});
        other->AddComponent<BoxCollider>();
    } else {
        if (GetParam() == TriggerKind::Kinematic)
            volume->AddComponent<RigidBody>()->SetIsKinematic(true);
        other = &CreateBox("faller", {0, 8, 0})->gameObject();
        // The floor is far below the volume, whose underside is at 2, so the faller has left the
        // trigger completely before it lands. The dynamic case has no floor, and the volume just
        // keeps falling.
        CreateFloor(-10);
    }
    auto* otherEvents = other->AddComponent<PhysicsEvents>();
    Simulate(1.2);
    EXPECT_EQ(volumeEvents->triggerEnters, 1);
    // The second stretch brings the total to 3 seconds. The enter count is checked again after it,
    // so a callback repeated during or after the overlap would show.
    Simulate(1.8);
    EXPECT_EQ(volumeEvents->triggerEnters, 1);
    EXPECT_EQ(volumeEvents->triggerExits, 1);
    EXPECT_EQ(otherEvents->triggerEnters, 1);
    EXPECT_EQ(otherEvents->triggerExits, 1);
    // The floor carries no PhysicsEvents, so the landing is counted once, on the faller's side.
    EXPECT_EQ(otherEvents->collisions + volumeEvents->collisions, GetParam() == TriggerKind::Dynamic ? 0 : 1)
        << "a trigger pushes nothing; only the faller lands on the floor";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriggerTest,
                         ::testing::Values(TriggerKind::Static, TriggerKind::Kinematic, TriggerKind::Dynamic),
                         [](const auto& info) {
                             return std::string(KIND_NAMES[static_cast<int>(info.param)]);
                         });

class QueryTest : public PhysicsTest {
protected:
    // Adds no RigidBody, and leaves the collider at its default size, 1 along each axis: a box at
    // x = 6 has its near face at 5.5.
    Collider* StaticBox(const char* name, Vector3 at, int layer, bool trigger = false) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        auto* c = o->AddComponent<BoxCollider>();
        c->SetIsTrigger(trigger);
        return c;
    }
};

// The three boxes stand in a row on the ray, with near faces at 2.5, 5.5 and 8.5. Each query
// removes some of them by trigger flag, layer mask or length, and the nearest one left must be the
// hit.
TEST_F(QueryTest, LayerMaskAndTriggerFlagHideCollidersFromRays) {
    Collider* veil = StaticBox("veil", {3, 0, 0}, 4, true);
    Collider* nearBox = StaticBox("near", {6, 0, 0}, 8);
    Collider* farBox = StaticBox("far", {9, 0, 0}, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, veil);
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::INFINITE_DISTANCE, Physics::ALL_LAYERS, false));
    EXPECT_EQ(hit.collider, nearBox);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::INFINITE_DISTANCE, ~(1 << 8), false));
    EXPECT_EQ(hit.collider, farBox);
    // With the veil hidden by the flag and the near box by the mask, only the far box is left, and
    // its face at 8.5 is beyond the limit of 5.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 5, ~(1 << 8), false)) << "max distance";
    // Here the mask hides the veil, not the trigger flag. A segment ending at x = 5 stops short of
    // the face at 5.5; one ending at 7 reaches it.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {5, 0, 0}, hit, ~(1 << 4)));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {7, 0, 0}, hit, ~(1 << 4)));
    EXPECT_EQ(hit.collider, nearBox);

    // By default triggers are included, and the hits are expected nearest first, so the veil leads
    // and the far box ends the list.
    auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, veil);
    EXPECT_EQ(all[2].collider, farBox);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, 1 << 0).size(), 1u);
}

// The pebble's centre is 0.3 off the line and its radius is 0.1. A cast sphere touches it when its
// own radius plus 0.1 exceeds 0.3: 0.15 gives 0.25 and misses, 0.25 gives 0.35 and hits.
TEST_F(QueryTest, SphereCastFindsWhatTheRayJustMisses) {
    SceneObject* o = SceneObject::Create("pebble");
    o->transform().SetPosition({5, 0.3f, 0});
    auto* pebble = o->AddComponent<SphereCollider>();
    pebble->SetRadius(0.1f);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.15f, {1, 0, 0}, hit)) << "misses by more than the radius";
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, pebble);
    // The centres are 0.35 apart at contact, so the cast sphere has travelled 5 - sqrt(0.35² -
    // 0.3²), about 4.82.
    EXPECT_GT(hit.distance, 4.5f);
    EXPECT_LT(hit.distance, 5);
    StaticBox("wall", {8, 0, 0}, 0);
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.25f, {1, 0, 0}).size(), 2u);
    // The wall's face is at 7.5, so the sphere touches it after 7.25; a limit of 6 leaves the
    // pebble alone in the result.
    EXPECT_EQ(Physics::SphereCastAll({0, 0, 0}, 0.25f, {1, 0, 0}, 6).size(), 1u);
}

// Each shape is hit once before the change, so the query has already worked with the old size, and
// then again after it. The shapes are centred at x = 5: a half width of 0.5 gives a hit at 4.5,
// one of 1.5 gives 3.5.
TEST_F(QueryTest, RaysMeetAShapeAsItIsAfterItsSizeOrScaleChanged) {
    struct Case {
        const char* name;
        std::function<Collider*(SceneObject&)> make;
        std::function<void(Collider&)> change;
        float face; ///< where a ray along +x meets the shape after the change
    };
    const Case cases[] = {
        {"nothing changed", [](SceneObject& o) { return o.AddComponent<BoxCollider>(); }, [](Collider&) {},
         4.5f},
        {"box grown", [](SceneObject& o) { return o.AddComponent<BoxCollider>(); },
         [](Collider& c) {
             static_cast<BoxCollider&>(c).SetSize({3, 1, 1});
         },
         3.5f},
        {"box scaled", [](SceneObject& o) { return o.AddComponent<BoxCollider>(); },
         [](Collider& c) {
             c.transform().SetLocalScale({3, 1, 1});
         },
         3.5f},
        {"sphere grown",
         [](SceneObject& o) {
             auto* sphere = o.AddComponent<SphereCollider>();
             sphere->SetRadius(0.5f);
             return sphere;
         },
         [](Collider& c) { static_cast<SphereCollider&>(c).SetRadius(1.5f); }, 3.5f},
    };
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a row of its own, 5 apart, which keeps the shapes of earlier cases, up to
        // 1.5 from their centres, off this ray.
        y += 5;
        SceneObject* o = SceneObject::Create(c.name);
        o->transform().SetPosition({5, y, 0});
        Collider* shape = c.make(*o);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, y, 0}, {1, 0, 0}, hit));
        EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
        c.change(*shape);
        // Something else arrives, so the world is built again whatever the change was.
        StaticBox("newcomer", {0, y, 40}, 0);
        ASSERT_TRUE(Physics::Raycast({0, y, 0}, {1, 0, 0}, hit));
        EXPECT_EQ(hit.collider, shape);
        EXPECT_NEAR(hit.distance, c.face, 0.02f);
    }
}

// The nearest points of the capsule, the hull and the body lie 0.7, 0.6 and 0.7 from the origin. A
// radius of 0.9 therefore touches all three and 0.5 touches none. The hull's near corner is its
// vertex at -1.1 + 0.5 = -0.6.
TEST_F(QueryTest, OverlapSphereSeesEveryShapeKindItTouches) {
    SceneObject* capsule = SceneObject::Create("capsule");
    capsule->transform().SetPosition({1, 0, 0});
    capsule->AddComponent<CapsuleCollider>()->SetRadius(0.3f);
    SceneObject* hull = SceneObject::Create("hull");
    hull->transform().SetPosition({-1.1f, 0, 0});
    hull->AddComponent<MeshCollider>()->SetVertices({{0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}});
    StaticBox("faraway", {10, 0, 0}, 0);
    CreateBox("body", {0, 1.2f, 0});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.9f).size(), 3u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.5f).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({-1, 0, 0}, 0.2f).front()->name(), "hull");
}

TEST_F(QueryTest, IgnoredLayerPairsPassThroughEachOther) {
    SceneObject* floor = CreateFloor();
    floor->SetLayer(10);
    RigidBody* ghost = CreateBox("ghost", {0, 2, 0});
    ghost->gameObject().SetLayer(9);
    RigidBody* solid = CreateBox("solid", {3, 2, 0});
    Physics::IgnoreLayerCollision(9, 10);
    // Asked with the layers swapped, because the setting belongs to the pair and not to an order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    Simulate(1);
    EXPECT_LT(ghost->transform().position().y, -1);
    // The floor's top is at 0 and the box is 1 high, so its centre rests at 0.5.
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.05f);
    // The box is already lying on the floor when its layer changes, so the existing contact has to
    // be dropped for it to fall.
    solid->gameObject().SetLayer(9);
    Simulate(1);
    EXPECT_LT(solid->transform().position().y, -1) << "a layer change is seen by existing pairs";
}

} // namespace
} // namespace spanfall::test
