/*
 * Checks what the last rendered frame shows for a body that falls under physics and for an object
 * without a body. The first is drawn between two physics poses, the second exactly at its
 * transform.
 */
#include "engine/app/Engine.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

TEST(PhysicsPosesTest, FallingBodyIsDrawnBetweenItsLastTwoSteps) {
    Engine engine;
    HeadlessLoop::Install(engine);
    PhysicsWorld::Current();
    SceneObject* crate = CreatePrimitive(PrimitiveType::Cube, "crate");
    crate->transform().SetPosition({0, 10, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<RigidBody>();
    SceneObject* still = CreatePrimitive(PrimitiveType::Cube, "still");
    still->transform().SetPosition({3, 1, 0});

    // 1/60 s frames against 0.02 s steps: most frames end part of the way into a step.
    engine.RunFrames(31);
    // The accumulator is the time left over after the last whole step. 31 frames make about 0.5167
    // s, so 25 steps use 0.50 s and leave 0.0167 s: alpha is about 0.83.
    double alpha = engine.runtime().clock.fixedAccumulator / Clock::FIXED_DELTA_TIME;
    ASSERT_GT(alpha, 0.05);
    const RenderFrame& frame = RenderSystem::Current()->lastFrame();
    ASSERT_EQ(frame.opaque.size(), 2u);
    float drawnY = frame.opaque[0].model.m[3][1];
    float stepY = crate->transform().position().y;
    ASSERT_LT(stepY, 9.5f) << "the crate falls";
    // Falling at about g * t: the last step moved it by roughly g * t * 0.02.
    float lastStepDrop = 9.81f * static_cast<float>(engine.runtime().clock.fixedTime) * 0.02f;
    // At 0.5 s the last step's drop is about 0.098 m, so the drawn pose trails by about 0.17 of
    // that, 0.016 m. The bound asks for a fifth of this lag, which leaves room for the estimate's
    // error.
    EXPECT_GT(drawnY, stepY + 0.2f * lastStepDrop * static_cast<float>(1 - alpha))
        << "drawn behind the last step, on the way from the one before";
    EXPECT_LT(drawnY, stepY + lastStepDrop * 1.5f);
    EXPECT_EQ(frame.opaque[1].model.m[3][1], 1) << "objects without a body keep their transform's pose";
}

} // namespace
} // namespace spanfall
