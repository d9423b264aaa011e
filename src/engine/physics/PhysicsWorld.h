#pragma once

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Pose.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/EngineSystem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace spanfall {

class Collider;
class Joint;
struct PhysicsWorldImpl;

/// The physics of the running engine, on Bullet: single-threaded, stepped in a fixed order
/// so that the same inputs give bit-identical results. Each fixed step syncs what game code
/// changed (teleports, kinematic targets, layers, forces), steps the world, writes the poses
/// of dynamic bodies back to their transforms, and only then delivers joint breaks,
/// triggers and collisions on the main thread; nothing touches the world inside the step.
/// Structural changes (bodies, colliders, welds) are batched and applied before the next
/// step or query. Gravity is -9.81 m/s² along y.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The world of the running engine, created on first use.
    static PhysicsWorld& Current();
    /// The world when one exists (components leaving during shutdown use it).
    static PhysicsWorld* Find();

    void Configure(const PhysicsSettings& settings);
    const PhysicsSettings& settings() const;

    void OnFixedStep(double stepSeconds) override;

    /// The body's pose `alpha` of the way from the previous fixed step to the last one.
    Pose InterpolatedPose(const RigidBody& body, float alpha) const;
    /// A hash of the pose and velocity bits of every simulated body, for determinism checks.
    uint64_t StateHash();

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    struct Stats {
        int simulatedBodies = 0; ///< Bullet bodies after welding
        int constraints = 0;     ///< Bullet constraints in the world
        int rebuilds = 0;        ///< how often the structure was rebuilt
        /// Solver iterations of the last fixed step, over its internal steps and islands:
        /// velocity passes and position-correction passes.
        int velocityIterations = 0;
        int positionIterations = 0;
    };
    Stats stats();

    // Queries behind the Physics facade; direction need not be normalised.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& outHit, float maxDistance, int layerMask,
                 bool hitTriggers);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       bool hitTriggers);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& outHit, float maxDistance,
                    int layerMask, bool hitTriggers);
    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                          int layerMask, bool hitTriggers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers);

    // Called by the physics components; not for game code.
    void Register(RigidBody& body);
    void Unregister(RigidBody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    void MarkStructureChanged();
    void JointChanged(Joint& joint);
    void KinematicChanged(RigidBody& body);
    Vector3 BodyVelocity(const RigidBody& body, bool angular);
    void SetBodyVelocity(RigidBody& body, Vector3 value, bool angular);
    void ApplyToBody(RigidBody& body, Vector3 value, ForceMode mode, bool torque);
    void WakeBody(RigidBody& body);
    bool IsBodySleeping(const RigidBody& body);
    Vector3 JointForce(const Joint& joint) const;
    static RigidBody* AttachedBody(const Collider& collider);

private:
    std::unique_ptr<PhysicsWorldImpl> impl;
};

} // namespace spanfall
