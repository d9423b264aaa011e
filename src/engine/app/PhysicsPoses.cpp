/*
 * Hands the renderer a callback that answers, per object, with an interpolated physics pose, or
 * false when physics has no say.
 */
#include "engine/app/PhysicsPoses.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"

namespace spanfall {

void ConnectPhysicsPoses(RenderSystem& renderer) {
    renderer.SetPoseProvider(
        [](const SceneObject& object, float interpolation, Vector3& outPosition, Quaternion& outRotation) {
            // Looked up on each call rather than captured, so no pointer to a world outlives it
            // here.
            PhysicsWorld* world = PhysicsWorld::Find();
            if (!world)
                return false;
            const RigidBody* body = object.GetComponent<RigidBody>();
            // A disabled body falls back too.
            if (!body || !body->isActiveAndEnabled())
                return false;
            Pose pose = world->InterpolatedPose(*body, interpolation);
            outPosition = pose.position;
            outRotation = pose.rotation;
            return true;
        });
}

} // namespace spanfall
