#pragma once

// The inside of PhysicsWorld, shared by its implementation files; physics-internal.

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WarmStartSolver.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace spanfall {

struct Actor;

/// A new joint is solved with this many velocity iterations, easing back to the normal count over
/// this many fixed steps.
constexpr int FRESH_JOINT_ITERATIONS = 150;
constexpr int FRESH_JOINT_STEPS = 50;
/// A body released from kinematic onto something takes on its weight over this many fixed
/// steps, so that what it rests on builds up its hold over steps: all at once, a load a
/// hundred times heavier than its beam overshoots the hinges' settled force by half.
constexpr int RELEASE_EASE_STEPS = 15;
/// A lone body at least this many times heavier than a body it rests on keeps its contact
/// points in place while friction holds them.
constexpr float HEAVY_LOAD_RATIO = 100;

struct BodyRecord {
    size_t slot = 0; ///< index in the world's list
    RigidBody* body = nullptr;
    Actor* actor = nullptr;
    btTransform offset = btTransform::getIdentity(); ///< the body's pose in its actor's frame
    uint64_t writtenRevision = 0;                    ///< chain revision after our last write
    Pose previous, current;
    Vector3 pendingForce, pendingTorque; ///< ForceMode::Force, spread over the next step
    size_t index = 0;                    ///< place in the body list at the last rebuild
    int weldJoints = 0;    ///< weldable joints touching it at the last rebuild, whatever the kinematic state
    int easeSubsteps = 0;  ///< internal steps left until its weight is in full, after a release
    btTransform buildPose; ///< its transform's pose at the last rebuild
};

struct ColliderRecord {
    size_t slot = 0;
    Collider* collider = nullptr;
    uint64_t serial = 0; ///< registration order; orders event pairs
    /// Kept across rebuilds while the collider's shape and scale stay as they were built.
    std::unique_ptr<btCollisionShape> shape;
    Vector3 shapeScale;
    bool shapeChanged = true;
    BodyRecord* attached = nullptr;
    Actor* actor = nullptr;
    btTransform buildPose; ///< its world pose at the last rebuild, when solid on a body
};

struct JointRecord {
    size_t slot = 0;
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    JointImpulses impulses;
    bool welded = false;
    bool needsBuild = true;
    bool warnedUnbuildable = false;
    bool builtBefore = false; ///< its impulses are worth warm-starting from
    int freshSteps = 0;       ///< steps left of extra iterations after the joint was first built
    int freshIterations = 0;
    Vector3 forceSum;
    Vector3 force;
};

enum class ActorKind { Dynamic, Kinematic, Static, Trigger };

/// One Bullet collision object: a body (possibly several welded bodies) with its compound
/// of colliders, or one static or trigger collider.
struct Actor {
    ActorKind kind = ActorKind::Static;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<BodyRecord*> members;
    std::vector<ColliderRecord*> colliders; ///< by compound child index
    int layer = 0;
    uint64_t poseRevision = 0; ///< static and trigger actors: chain revision of the collider
    btTransform kinematicFrom, kinematicTo;
    btVector3 stepStartVelocity{0, 0, 0}, stepStartAngularVelocity{0, 0, 0}; ///< for contact reports

    btRigidBody* body() const { return btRigidBody::upcast(object.get()); }
    ColliderRecord* ColliderAt(int index) const {
        if (colliders.empty())
            return nullptr;
        return index >= 0 && index < static_cast<int>(colliders.size())
                   ? colliders[static_cast<size_t>(index)]
                   : colliders[0];
    }
    bool OnBody() const {
        return kind == ActorKind::Dynamic || kind == ActorKind::Kinematic || !members.empty();
    }
};

struct PairKey {
    uint64_t a = 0, b = 0; ///< collider serials, a < b
    Handle<Collider> first, second;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

struct ContactEvent {
    PairKey pair;
    Vector3 point, normalOnFirst, velocityFirst, velocitySecond;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(PhysicsWorldImpl& world) : world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    PhysicsWorldImpl& world;
};

struct PhysicsWorldImpl {
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    PhysicsSettings settings;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    WarmStartSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter{*this};

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<JointRecord>> joints;
    std::vector<std::unique_ptr<Actor>> actors;
    std::vector<BodyRecord*> writeOrder; ///< parents before children
    uint64_t nextSerial = 1;
    bool structureDirty = false;
    bool jointsPending = false;
    bool recordsRemoved = false;            ///< some list slots are empty
    std::vector<uint64_t> forgottenSerials; ///< colliders gone since the last step
    int rebuilds = 0;
    std::array<uint32_t, 32> ignoredLayers{};

    /// What a rebuild works out before it builds, kept from one rebuild to the next so that a
    /// rebuild makes no lists of its own: on hundreds of beams their making and freeing cost
    /// more than the building. Each list of lists is one flat list with the starts of its parts.
    struct RebuildLists {
        std::vector<size_t>
            colliderStart; ///< body i's solid colliders: colliderOf[colliderStart[i]..[i + 1])
        std::vector<ColliderRecord*> colliderOf;
        std::vector<size_t> weldParent; ///< union-find over welded bodies
        std::vector<int> groupOfRoot;   ///< a weld root's group, numbered by first member
        std::vector<int> groupOf;       ///< each body's group
        std::vector<size_t> groupStart; ///< group g: members[groupStart[g]..[g + 1])
        std::vector<BodyRecord*> members;
        std::vector<size_t> depthStart; ///< bodies by depth in the scene tree, for writeOrder
        std::vector<int> depthOf;
        std::vector<size_t> cursor;
        std::span<ColliderRecord* const> CollidersOf(const BodyRecord& body) const {
            return {colliderOf.data() + colliderStart[body.index],
                    colliderStart[body.index + 1] - colliderStart[body.index]};
        }
    } rebuildLists;

    std::vector<PairKey> triggerPairs; ///< sorted
    std::vector<PairKey> contactPairs; ///< sorted

    // Build (PhysicsWorldBuild.cpp).
    /// Closes up the lists after removals and drops the event pairs of colliders gone.
    void Compact();
    void EnsureBuilt();
    void SaveVelocities();
    void Rebuild();
    void ClearWorld();
    void BuildBodyActor(std::span<BodyRecord* const> group, bool kinematic);
    /// Switches a lone body between kinematic and dynamic in place, without a rebuild.
    void SwitchKinematic(BodyRecord& body);
    void BuildColliderActor(ColliderRecord& collider);
    void BuildJoint(JointRecord& joint);
    void RemoveConstraint(JointRecord& joint);

    // Step (PhysicsWorldStep.cpp).
    void Step(double seconds);
    void SyncFromScene(double seconds);
    /// Gives a lone body being released onto something the part of its weight it has reached.
    void EaseReleasedWeights();
    /// Gives lone bodies resting on far lighter bodies friction-anchored contact points.
    void AnchorHeavyLoads();
    /// The actor's bounds come within touching distance of a body's or a solid shape's.
    bool Touches(const Actor& actor) const;
    void WriteBack();
    void DeliverEvents(std::vector<std::pair<Handle<Joint>, float>>& breaks);
    bool ShouldPair(const Actor& a, const Actor& b) const;
    bool LayersCollide(int a, int b) const { return !(ignoredLayers[static_cast<size_t>(a)] >> b & 1u); }

    Pose BodyPose(const BodyRecord& body) const;
};

/// Sum of the revisions up the parent chain: changes whenever the world pose may have.
uint64_t ChainRevision(const Transform& transform);
/// The collider's world pose with its centre applied (scale is baked into its shape).
btTransform ColliderPose(const Collider& collider);
Pose ToPose(const btTransform& t);

} // namespace spanfall
