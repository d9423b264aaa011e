// Building the Bullet side from the registered components: actors (welded groups,
// kinematic bodies, static and trigger colliders) and then joints.

#include "engine/physics/WorldImpl.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <numeric>

namespace spanfall {

namespace {
// Turns the registered body, collider and joint records into Bullet objects and keeps that side in
// step with them. EnsureBuilt is the entry: it compacts the record lists, then either rebuilds the
// whole world or builds just the joints that wait for it. A rebuild empties the world, reads poses
// from the transforms, sorts colliders and weld groups into flat arrays, creates the actors and
// last the joints, which need the actors of both ends. Registration order is kept at each sorting
// step, so equal input gives an equal build order. Velocities cross a rebuild through the stored
// values on the bodies.
constexpr float FRICTION = 0.6f;
constexpr float ANGULAR_DAMPING = 0.05f;
// Inertia of a body without colliders: a small solid sphere.
constexpr float BARE_BODY_RADIUS = 0.1f;

// Counts the ancestors, so a root has depth 0 and its direct child depth 1. Rebuild sorts the
// write order by this number.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

btTransform BodyPoseFromTransform(const RigidBody& body) {
    return ToBt(body.transform().position(), body.transform().rotation());
}

// The parallel-axis term, mass * (|d|² I - d dᵀ): what a point mass at offset d adds to an inertia
// tensor. For d = (2, 0, 0) and mass 3, dd is 4 and the diagonal becomes (0, 12, 12): nothing
// about the axis the offset lies on.
btMatrix3x3 Parallel(const btVector3& d, float mass) {
    float dd = d.dot(d);
    return btMatrix3x3(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), dd - d.y() * d.y(),
                       -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), dd - d.z() * d.z())
        .scaled(btVector3(mass, mass, mass));
}
// The inertia tensor of one body about its own origin (`origin`, in the world), in world axes;
// `poseOf` gives a collider's world pose.
template <class PoseOf>
btMatrix3x3 WorldInertia(const BodyRecord& body, const btVector3& origin,
                         std::span<ColliderRecord* const> colliders, PoseOf poseOf) {
    float mass = body.body->mass();
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (colliders.empty()) {
        // A solid sphere has 2/5 m r², here 0.004 for mass 1. A dynamic body needs some inertia,
        // or torques could not turn it.
        float i = 0.4f * mass * BARE_BODY_RADIUS * BARE_BODY_RADIUS;
        return btMatrix3x3(i, 0, 0, 0, i, 0, 0, 0, i);
    }
    // The mass is split evenly by collider count, not by volume: mass 6 over three colliders gives
    // 2 each, whatever their sizes.
    float share = mass / static_cast<float>(colliders.size());
    for (ColliderRecord* c : colliders) {
        btVector3 local;
        c->shape->calculateLocalInertia(share, local);
        btTransform pose = poseOf(*c);
        const btMatrix3x3& r = pose.getBasis();
        btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        // Bullet gives the moments in the shape's own axes; R D Rᵀ turns them into world axes, so
        // that colliders of different orientation can be summed.
        btMatrix3x3 rotated = r * diag * r.transpose();
        btVector3 d = pose.getOrigin() - origin;
        tensor = tensor + rotated + Parallel(d, share);
    }
    return tensor;
}

// The principal moments of a body alone, in its own frame (`pose`, its transform's pose).
template <class PoseOf>
btVector3 LoneInertia(const BodyRecord& body, std::span<ColliderRecord* const> colliders,
                      const btTransform& pose, PoseOf poseOf) {
    btMatrix3x3 local = pose.getBasis().transpose() *
                        WorldInertia(body, pose.getOrigin(), colliders, poseOf) * pose.getBasis();
    // Only the diagonal is kept, since the actor's frame stays the body's own frame here. Welded
    // groups go through a full diagonalisation in BuildBodyActor instead.
    return btVector3(local[0][0], local[1][1], local[2][2]);
}

} // namespace

namespace {
template <class R> void CloseUp(std::vector<std::unique_ptr<R>>& list) {
    // std::remove keeps the order of the remaining records, so registration order survives. Slots
    // are renumbered afterwards because each must equal the record's index in the list.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->slot = i;
}
} // namespace

// Runs before any build: removed records leave null entries, and the loops in Rebuild and
// ClearWorld dereference each entry unchecked.
void PhysicsWorldImpl::Compact() {
    if (recordsRemoved) {
        recordsRemoved = false;
        CloseUp(bodies);
        CloseUp(colliders);
        CloseUp(joints);
    }
    if (forgottenSerials.empty())
        return;
    // Sorted so that `involves` can use a binary search for each end of a pair. A pair goes when
    // either of its serials has been forgotten.
    std::sort(forgottenSerials.begin(), forgottenSerials.end());
    auto involves = [&](const PairKey& k) {
        return std::binary_search(forgottenSerials.begin(), forgottenSerials.end(), k.a) ||
               std::binary_search(forgottenSerials.begin(), forgottenSerials.end(), k.b);
    };
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
    forgottenSerials.clear();
}

void PhysicsWorldImpl::EnsureBuilt() {
    Compact();
    if (structureDirty) {
        Rebuild();
        // Rebuild has already built the joints and cleared jointsPending, so nothing is left to do
        // for them.
        return;
    }
    if (!jointsPending)
        return;
    jointsPending = false;
    for (auto& j : joints)
        if (j->needsBuild)
            BuildJoint(*j);
}

// Stores the velocity each dynamic body has at its own origin, which in a weld group is not the
// actor's centre of mass. Null entries are skipped, so this also works before Compact has run.
void PhysicsWorldImpl::SaveVelocities() {
    for (auto& b : bodies) {
        btRigidBody* rb = b && b->actor ? b->actor->body() : nullptr;
        if (!rb || b->actor->kind != ActorKind::Dynamic)
            continue;
        btVector3 at = (rb->getWorldTransform() * b->offset).getOrigin();
        // Adds the spin's part, ω × r: with ω = (0, 0, 2) and the body 1 along x from the centre,
        // it moves 2 faster along y than the centre does.
        b->body->storedVelocity = FromBt(rb->getVelocityInLocalPoint(at - rb->getCenterOfMassPosition()));
        b->body->storedAngularVelocity = FromBt(rb->getAngularVelocity());
    }
}

// The world holds a plain pointer to the constraint, so it is taken out there before it is freed.
// The reported force is zeroed even when there was no constraint.
void PhysicsWorldImpl::RemoveConstraint(JointRecord& joint) {
    if (joint.constraint) {
        world.removeConstraint(joint.constraint.get());
        joint.constraint.reset();
    }
    joint.force = {};
}

void PhysicsWorldImpl::ClearWorld() {
    // Bullet finds what it removes by scanning: each object's pairs among all pairs, each
    // body and constraint in its list. Emptying the pair cache first and always taking the
    // first entry of each list keeps the whole clearing linear in the structure.
    btOverlappingPairCache& pairs = *broadphase.getOverlappingPairCache();
    btBroadphasePairArray& pairArray = pairs.getOverlappingPairArray();
    while (pairArray.size() > 0) {
        btBroadphasePair& last = pairArray[pairArray.size() - 1];
        pairs.removeOverlappingPair(last.m_pProxy0, last.m_pProxy1, &dispatcher);
    }
    // Constraints go before the bodies they refer to.
    while (world.getNumConstraints() > 0)
        world.removeConstraint(world.getConstraint(0));
    btAlignedObjectArray<btRigidBody*>& moving = world.getNonStaticRigidBodies();
    while (moving.size() > 0)
        world.removeRigidBody(moving[0]);
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    // What remains here are the objects outside the moving list, such as static and trigger
    // colliders.
    while (objects.size() > 0)
        world.removeCollisionObject(objects[objects.size() - 1]);
    for (auto& j : joints) {
        j->constraint.reset();
        j->force = {};
    }
    // The actors own the Bullet objects, so they may be freed only now that the world no longer
    // points to them. The records' pointers to them are cleared right after.
    actors.clear();
    for (auto& b : bodies)
        b->actor = nullptr;
    for (auto& c : colliders)
        c->actor = nullptr;
}

void PhysicsWorldImpl::Rebuild() {
    structureDirty = false;
    jointsPending = false;
    ++rebuilds;
    ClearWorld();

    RebuildLists& l = rebuildLists;
    const size_t n = bodies.size();
    for (size_t i = 0; i < n; ++i) {
        // The index is the body's position in this build; the sorting arrays and the union-find
        // below are addressed by it.
        bodies[i]->index = i;
        bodies[i]->weldJoints = 0;
        bodies[i]->buildPose = BodyPoseFromTransform(*bodies[i]->body);
    }
    // Each body's solid colliders, in registration order.
    l.colliderStart.assign(n + 1, 0);
    for (auto& c : colliders) {
        RigidBody* body = PhysicsWorld::AttachedBody(*c->collider);
        c->attached = body ? body->record : nullptr;
        Vector3 scale = c->collider->transform().lossyScale();
        // Shapes are costly compared with a pointer check, so one is reused until its collider
        // changes or its world scale differs. Replacing it is possible here because ClearWorld has
        // already destroyed the compounds that pointed to it.
        if (!c->shape || c->shapeChanged || scale != c->shapeScale) {
            c->shape.reset(c->collider->CreateShape(scale));
            c->shapeScale = scale;
            c->shapeChanged = false;
        }
        if (c->attached && !c->collider->isTrigger()) {
            // Counting sort, first pass: the count goes one place to the right so that the running
            // sum turns it into start offsets. Bodies with 2, 0 and 1 colliders give 0, 2, 0, 1
            // and then 0, 2, 2, 3; body i owns the range from entry i up to entry i + 1.
            ++l.colliderStart[c->attached->index + 1];
            c->buildPose = ColliderPose(*c->collider);
        }
    }
    for (size_t i = 0; i < n; ++i)
        l.colliderStart[i + 1] += l.colliderStart[i];
    l.colliderOf.resize(l.colliderStart[n]);
    // The cursor holds the next free place of each body. It is a copy, because the start offsets
    // are still needed by CollidersOf.
    l.cursor.assign(l.colliderStart.begin(), l.colliderStart.end() - 1);
    for (auto& c : colliders)
        if (c->attached && !c->collider->isTrigger())
            l.colliderOf[l.cursor[c->attached->index]++] = c.get();

    // Weld groups: union-find over unbreakable fixed joints between dynamic bodies.
    std::vector<size_t>& parent = l.weldParent;
    parent.resize(n);
    std::iota(parent.begin(), parent.end(), size_t{0});
    // Finds the root of a group and halves the path on the way, which keeps later searches short.
    auto find = [&](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    for (auto& j : joints) {
        j->welded = false;
        // ClearWorld dropped the constraints, so each joint has to be built again, welded or not.
        j->needsBuild = true;
        Joint& joint = *j->joint;
        RigidBody* own = joint.gameObject().GetComponent<RigidBody>();
        RigidBody* other = joint.connectedBody();
        if (!settings.weldFixedJoints || !joint.IsWeldable() || !own || !other || !own->record ||
            !other->record || own == other)
            continue;
        // Counted whatever the kinematic state: switching such a body changes the welds.
        ++own->record->weldJoints;
        ++other->record->weldJoints;
        // A kinematic body follows its own transform and cannot share an actor with a dynamic one;
        // such a joint becomes a real constraint.
        if (own->isKinematic() || other->isKinematic())
            continue;
        j->welded = true;
        // Joins whole groups, not just two bodies: joints A-B and B-C put A, B and C into one
        // actor.
        parent[find(own->record->index)] = find(other->record->index);
    }
    // Groups in order of their first member, so the build order follows registration order;
    // a kinematic body is a group of its own.
    l.groupOfRoot.assign(n, -1);
    l.groupOf.resize(n);
    int groupCount = 0;
    for (size_t i = 0; i < n; ++i) {
        if (bodies[i]->body->isKinematic()) {
            l.groupOf[i] = groupCount++;
            continue;
        }
        size_t root = find(i);
        // A group gets its number when its first member is met. With bodies 0 to 3 and a weld
        // between 0 and 2, the numbers are 0, 1, 0, 2.
        if (l.groupOfRoot[root] < 0)
            l.groupOfRoot[root] = groupCount++;
        l.groupOf[i] = l.groupOfRoot[root];
    }
    const auto groups = static_cast<size_t>(groupCount);
    // The same counting sort as for the colliders, now gathering the members of each group side by
    // side so that a group can be passed as a span.
    l.groupStart.assign(groups + 1, 0);
    for (size_t i = 0; i < n; ++i)
        ++l.groupStart[static_cast<size_t>(l.groupOf[i]) + 1];
    for (size_t g = 0; g < groups; ++g)
        l.groupStart[g + 1] += l.groupStart[g];
    l.members.resize(n);
    l.cursor.assign(l.groupStart.begin(), l.groupStart.end() - 1);
    for (size_t i = 0; i < n; ++i)
        l.members[l.cursor[static_cast<size_t>(l.groupOf[i])]++] = bodies[i].get();
    for (size_t g = 0; g < groups; ++g) {
        std::span<BodyRecord* const> group(l.members.data() + l.groupStart[g],
                                           l.groupStart[g + 1] - l.groupStart[g]);
        // Asking the first member is enough: a kinematic body is alone in its group, and the other
        // groups hold dynamic bodies only.
        BuildBodyActor(group, group.front()->body->isKinematic());
    }
    for (auto& c : colliders)
        if (!c->attached || c->collider->isTrigger())
            BuildColliderActor(*c);

    // Parents before children, each depth in registration order.
    l.depthOf.resize(n);
    int deepest = 0;
    for (size_t i = 0; i < n; ++i) {
        l.depthOf[i] = Depth(bodies[i]->body->transform());
        deepest = std::max(deepest, l.depthOf[i]);
    }
    const auto depths = static_cast<size_t>(deepest) + 1;
    // A third counting sort, by depth. Being stable, it leaves bodies of equal depth in
    // registration order.
    l.depthStart.assign(depths + 1, 0);
    for (size_t i = 0; i < n; ++i)
        ++l.depthStart[static_cast<size_t>(l.depthOf[i]) + 1];
    for (size_t d = 0; d < depths; ++d)
        l.depthStart[d + 1] += l.depthStart[d];
    writeOrder.resize(n);
    l.cursor.assign(l.depthStart.begin(), l.depthStart.end() - 1);
    for (size_t i = 0; i < n; ++i)
        writeOrder[l.cursor[static_cast<size_t>(l.depthOf[i])]++] = bodies[i].get();
    // Notes the transform revision this build has taken in, so that a later difference stands for
    // a change made afterwards.
    for (BodyRecord* b : writeOrder)
        b->writtenRevision = ChainRevision(b->body->transform());

    // Joints come last, because BuildJoint looks up the actors of both ends and takes their world
    // poses.
    for (auto& j : joints)
        BuildJoint(*j);
}

// Makes one Bullet body out of a group. The group must not be empty and its total mass must not be
// zero, since the centre and the velocities are divided by it.
void PhysicsWorldImpl::BuildBodyActor(std::span<BodyRecord* const> group, bool kinematic) {
    auto actor = std::make_unique<Actor>();
    actor->kind = kinematic ? ActorKind::Kinematic : ActorKind::Dynamic;
    actor->members.assign(group.begin(), group.end());
    actor->layer = group.front()->body->gameObject().layer();
    const RebuildLists& l = rebuildLists;
    auto builtPose = [](const ColliderRecord& c) { return c.buildPose; };

    // Mass, centre of mass and inertia of the group, then its principal frame.
    float mass = 0;
    btVector3 centre(0, 0, 0);
    for (BodyRecord* b : group) {
        mass += b->body->mass();
        // Each body counts as if its mass centre were its origin; colliders do not shift it.
        // Masses 1 and 3 at x = 0 and x = 4 give a centre at x = 3.
        centre += b->buildPose.getOrigin() * b->body->mass();
    }
    centre /= mass;
    btTransform actorPose;
    btVector3 inertia;
    if (group.size() == 1) {
        // A lone body keeps its own frame, so its offset inside the actor is the identity.
        actorPose = group[0]->buildPose;
        inertia = LoneInertia(*group[0], l.CollidersOf(*group[0]), actorPose, builtPose);
    } else {
        btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (size_t k = 0; k < group.size(); ++k) {
            const btVector3& origin = group[k]->buildPose.getOrigin();
            // Each member's tensor is about its own origin; the parallel-axis term moves it to the
            // common centre before the sum.
            tensor = tensor + WorldInertia(*group[k], origin, l.CollidersOf(*group[k]), builtPose) +
                     Parallel(origin - centre, group[k]->body->mass());
        }
        btMatrix3x3 rotation;
        rotation.setIdentity();
        // Bullet stores just three local moments, so the actor's axes must be the principal axes
        // of the group. The rotation found here becomes the actor's orientation, and the members'
        // offsets make up for it.
        tensor.diagonalize(rotation, 1e-6f, 32);
        inertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
        actorPose = btTransform(rotation, centre);
    }
    btTransform toActor = actorPose.inverse();

    actor->compound = std::make_unique<btCompoundShape>(false);
    for (size_t k = 0; k < group.size(); ++k) {
        group[k]->offset = toActor * group[k]->buildPose;
        for (ColliderRecord* c : l.CollidersOf(*group[k])) {
            c->actor = actor.get();
            // Both lists grow together, so child i of the compound belongs to colliders[i]. The
            // queries rely on this to turn a child index back into a collider.
            actor->colliders.push_back(c);
            actor->compound->addChildShape(toActor * c->buildPose, c->shape.get());
        }
    }

    // No motion state is given, so poses are exchanged with the body directly. Zero mass makes
    // Bullet treat the body as immovable by forces.
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, actor->compound.get(),
                                                  kinematic ? btVector3(0, 0, 0) : inertia);
    info.m_startWorldTransform = actorPose;
    info.m_friction = FRICTION;
    info.m_angularDamping = ANGULAR_DAMPING;
    auto* rb = new btRigidBody(info);
    actor->object.reset(rb);
    // Queries cast this pointer back to Actor, so it must be an Actor on each object they should
    // find.
    rb->setUserPointer(actor.get());
    rb->setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
    if (kinematic) {
        rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setActivationState(DISABLE_DEACTIVATION);
    } else {
        if (!settings.allowSleep)
            rb->setActivationState(DISABLE_DEACTIVATION);
        btVector3 v(0, 0, 0), w(0, 0, 0);
        for (BodyRecord* b : group) {
            // The mass-weighted mean of the members' velocities. As the centre is weighted the
            // same way, the spin parts written by SaveVelocities cancel out, and an unchanged
            // group gets its old centre velocity back.
            v += ToBt(b->body->storedVelocity) * b->body->mass();
            w += ToBt(b->body->storedAngularVelocity) * b->body->mass();
        }
        rb->setLinearVelocity(v / mass);
        rb->setAngularVelocity(w / mass);
    }
    for (BodyRecord* b : group)
        b->actor = actor.get();
    // Added after the flags are set, because Bullet looks at them when it decides about gravity
    // and its list of moving bodies. The filter lets everything through here; layers are not
    // expressed in Bullet's groups.
    world.addRigidBody(rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    actors.push_back(std::move(actor));
}

// Changes the kind of an existing actor without a rebuild. The body must be the actor's sole
// member, since its transform is taken as the pose of the whole actor. The motion starts from rest
// in either direction.
void PhysicsWorldImpl::SwitchKinematic(BodyRecord& body) {
    Actor& actor = *body.actor;
    btRigidBody* rb = actor.body();
    // Re-adding the body lets the broadphase filter its pairs again for the new kind.
    world.removeRigidBody(rb);
    btTransform pose = BodyPoseFromTransform(*body.body);
    rb->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between this pose and the
    // world pose; leaving the old one would turn the jump into speed.
    rb->setInterpolationWorldTransform(pose);
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    if (body.body->isKinematic()) {
        actor.kind = ActorKind::Kinematic;
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        actor.kind = ActorKind::Dynamic;
        // Collider poses are read afresh, as buildPose dates from the last rebuild and the object
        // may have moved since.
        rb->setMassProps(body.body->mass(),
                         LoneInertia(body, actor.colliders, pose,
                                     [](const ColliderRecord& c) { return ColliderPose(*c.collider); }));
        rb->setCollisionFlags(rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Forced, because setActivationState does not leave DISABLE_DEACTIVATION, the state a
        // kinematic body was in.
        rb->forceActivationState(settings.allowSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        rb->setDeactivationTime(0);
    }
    // setMassProps changes the local inertia only; the world-space tensor has to be derived again
    // from it and the new orientation.
    rb->updateInertiaTensor();
    world.addRigidBody(rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    body.writtenRevision = ChainRevision(body.body->transform());
    // Previous and current are made equal, so that interpolation does not sweep from the old pose
    // to this one.
    body.previous = body.current = ToPose(pose);
}

// Gives a collider an object of its own, with its shape used directly and not inside a compound.
// Rebuild calls this for triggers and for colliders without a body, so a member is present just
// for a trigger attached to one.
void PhysicsWorldImpl::BuildColliderActor(ColliderRecord& collider) {
    auto actor = std::make_unique<Actor>();
    bool trigger = collider.collider->isTrigger();
    actor->kind = trigger ? ActorKind::Trigger : ActorKind::Static;
    if (collider.attached)
        actor->members.push_back(collider.attached);
    actor->colliders.push_back(&collider);
    actor->layer = collider.collider->gameObject().layer();
    actor->poseRevision = ChainRevision(collider.collider->transform());
    collider.actor = actor.get();

    actor->object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *actor->object;
    o.setCollisionShape(collider.shape.get());
    o.setWorldTransform(ColliderPose(*collider.collider));
    o.setFriction(FRICTION);
    o.setUserPointer(actor.get());
    // Contacts with a trigger are still found, but the solver does not push anything apart because
    // of them.
    if (trigger)
        o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(&o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Still shapes sleep, so that pairs of them are never looked at; a trigger that rides on a
    // body stays awake so that it sees still shapes.
    o.setActivationState(collider.attached && trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    actors.push_back(std::move(actor));
}

// Builds or rebuilds one joint's constraint. The old one goes first, so a joint that can no longer
// be built ends up without any.
void PhysicsWorldImpl::BuildJoint(JointRecord& record) {
    RemoveConstraint(record);
    record.needsBuild = false;
    if (record.welded)
        return;
    Joint& joint = *record.joint;
    // Warns once per record, so a joint that is retried does not fill the log.
    auto unbuildable = [&](const char* why) {
        if (!record.warnedUnbuildable)
            Log::Warning("Joint on " + joint.name() + " not built: " + why);
        record.warnedUnbuildable = true;
    };
    RigidBody* own = joint.gameObject().GetComponent<RigidBody>();
    if (!own || !own->record || !own->record->actor)
        return unbuildable("its object has no active RigidBody");
    RigidBody* other = joint.connectedBody();
    // A joint that was never given a second body is fixed to the world; one that had a body and
    // lost it must not silently turn into that.
    if (joint.hasConnectedBody && (!other || !other->record || !other->record->actor))
        return unbuildable("the connected body is inactive or gone");
    btRigidBody* a = own->record->actor->body();
    btRigidBody* b = other ? other->record->actor->body() : &btTypedConstraint::getFixedBody();
    if (a == b)
        return; // both ends move as one body already

    const Transform& t = joint.transform();
    Vector3 anchorWorld = t.TransformPoint(joint.localAnchor);
    Vector3 axisWorld = t.TransformDirection(joint.localAxis).Normalized();
    Vector3 connectedWorld;
    if (joint.autoConnect) {
        connectedWorld = anchorWorld;
        // Stores the anchor in the other body's space, or in world space without one, so both
        // anchors coincide at the moment of building.
        joint.otherAnchor = other ? other->transform().InverseTransformPoint(anchorWorld) : anchorWorld;
    } else {
        connectedWorld = other ? other->transform().TransformPoint(joint.otherAnchor) : joint.otherAnchor;
    }
    btVector3 z = ToBt(axisWorld), x, y;
    btPlaneSpace1(z, x, y);
    // The columns are x, y and z, with z along the joint axis; btPlaneSpace1 supplies two
    // directions at right angles to it and needs z at unit length.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    // Frames are relative to the Bullet bodies, not to the components' transforms, which differ
    // inside a weld group. Both use the same world basis, so the joint starts with no relative
    // rotation.
    btTransform frameA = a->getWorldTransform().inverse() * btTransform(basis, ToBt(anchorWorld));
    btTransform frameB = b->getWorldTransform().inverse() * btTransform(basis, ToBt(connectedWorld));

    record.constraint.reset(joint.CreateConstraint(*a, *b, frameA, frameB));
    // Bullet keeps the addresses of feedback and impulses, so the record must stay in place while
    // the constraint lives. Records are held by pointer, and compacting the list does not move
    // them.
    record.constraint->setJointFeedback(&record.feedback);
    record.constraint->enableFeedback(true);
    record.constraint->setUserConstraintPtr(&record.impulses);
    // A new joint starts from zero impulse: solve it to convergence while the load settles
    // in, then ease back to the normal count over a second, so that the structure neither
    // rings nor breaks at the moment it is released. A rebuilt joint keeps its impulses.
    if (!record.builtBefore && settings.warmStartJoints) {
        record.freshSteps = FRESH_JOINT_STEPS;
        record.freshIterations = std::max(settings.solverIterations, FRESH_JOINT_ITERATIONS);
    }
    record.builtBefore = true;
    // The override belongs to the constraint object, so a joint rebuilt while it is still easing
    // in has to get it again.
    if (record.freshSteps > 0)
        record.constraint->setOverrideNumSolverIterations(record.freshIterations);
    // The second argument switches off collisions between the two linked bodies.
    world.addConstraint(record.constraint.get(), true);
}

} // namespace spanfall
