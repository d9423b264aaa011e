/*
 * Keeps the records that tie scene components to the Bullet world and decides when that world must
 * be rebuilt. Registering a component gives it a record that both sides point to; unregistering
 * frees the record and clears the component's pointer. Structural changes only set a dirty flag,
 * and the rebuild waits for the next step or for a call that needs built bodies, such as
 * StateHash, stats or an impulse. While the flag is set, velocities are read and written in the
 * components' stored fields instead of Bullet's bodies. Joints that take no part in welding avoid
 * the flag and are queued for building one by one.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/WorldImpl.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace spanfall {

namespace {
// The record remembers its own index, so that Remove finds it without a search. The returned
// reference points into the vector and holds only until the list next grows.
template <class R> std::unique_ptr<R>& Add(std::vector<std::unique_ptr<R>>& list) {
    list.push_back(std::make_unique<R>());
    list.back()->slot = list.size() - 1;
    return list.back();
}
// The slot is emptied at once and the list closed up before the next build or step, so
// that taking many components out costs no search.
template <class R>
void Remove(PhysicsWorldImpl& impl, std::vector<std::unique_ptr<R>>& list, const R* record) {
    // This frees the record, so callers must read what they need from it first and clear the
    // component's pointer afterwards. The other records keep their slots, as nothing is shifted
    // here.
    list[record->slot].reset();
    impl.recordsRemoved = true;
}
} // namespace

// Adds up the revisions from this transform to its root, so that one number stands for the whole
// parent chain and a moved ancestor shows up as well.
uint64_t ChainRevision(const Transform& transform) {
    uint64_t sum = 0;
    for (const Transform* t = &transform; t; t = t->parent())
        sum += t->revision();
    return sum;
}

btTransform ColliderPose(const Collider& collider) {
    const Transform& t = collider.transform();
    Pose offset = collider.ShapeOffset();
    // The centre and the shape's own offset are both local, so they are added before the transform
    // takes them to world space. The offset rotation stands on the right and is therefore applied
    // first.
    return ToBt(t.TransformPoint(collider.center() + offset.position), t.rotation() * offset.rotation);
}

Pose ToPose(const btTransform& t) {
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

PhysicsWorldImpl::PhysicsWorldImpl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bullet then refreshes bounding boxes only for active objects in a step; a resting or static
    // object moved by hand needs its box updated explicitly.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    Compact();
    ClearWorld();
}

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<PhysicsWorldImpl>()) {
    Configure(PhysicsSettings{});
}

PhysicsWorld::~PhysicsWorld() {
    // Closes up the emptied slots first, since the loops below dereference each entry.
    impl->Compact();
    // Components still registered (a world torn down before its scene) must not point here.
    for (auto& b : impl->bodies)
        b->body->record = nullptr;
    for (auto& c : impl->colliders)
        c->collider->record = nullptr;
    for (auto& j : impl->joints)
        j->joint->record = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    return Runtime::Current().System<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    // Unlike Current, this can be called during teardown: without a runtime it gives null.
    return Runtime::Exists() ? Runtime::Current().FindSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Configure(const PhysicsSettings& settings) {
    PhysicsSettings s = settings;
    s.solverIterations = std::clamp(s.solverIterations, 1, 1000);
    s.substeps = std::clamp(s.substeps, 1, 64);
    // Clamping alone would let a NaN through, so non-finite values fall back to the default, or to
    // 0 for the residual threshold.
    s.jointErp = std::isfinite(s.jointErp) ? std::clamp(s.jointErp, 0.0f, 1.0f) : PhysicsSettings{}.jointErp;
    s.residualThreshold = std::isfinite(s.residualThreshold) ? std::max(s.residualThreshold, 0.0f) : 0;
    s.jointCfm = std::isfinite(s.jointCfm) ? std::clamp(s.jointCfm, 0.0f, 1.0f) : PhysicsSettings{}.jointCfm;
    impl->settings = s;
    impl->solver.warmStartJoints = s.warmStartJoints;
    impl->solver.jointErp = s.jointErp;
    impl->solver.jointCfm = s.jointCfm;
    // The direct solve depends on warm starting, so it stays off without it, whatever the caller
    // asked for.
    impl->solver.directJoints = s.directJoints && s.warmStartJoints;
    btContactSolverInfo& info = impl->world.getSolverInfo();
    info.m_numIterations = s.solverIterations;
    info.m_leastSquaresResidualThreshold = s.residualThreshold;
    // The early exit is judged per island, so a settled structure stops early whatever else
    // is moving; Bullet otherwise solves small islands together in batches.
    info.m_minimumSolverBatchSize =
        s.residualThreshold > 0 ? 1 : btContactSolverInfo().m_minimumSolverBatchSize;
    // Contacts start from their whole last impulse, as joints do: from Bullet's 85 % a heavy
    // load on a light beam never wins back the rest within the iterations, and sinks.
    info.m_warmstartingFactor = s.warmStartJoints ? 1.0f : btContactSolverInfo().m_warmstartingFactor;
    // Angular drift of warm-started joints is corrected in full; Bullet's default damps it.
    info.m_splitImpulseTurnErp = s.warmStartJoints ? 1.0f : 0.1f;
    // Bullet splits only penetrations deeper than its threshold; above any depth means all.
    info.m_splitImpulsePenetrationThreshold =
        s.splitContacts ? 1.0f : btContactSolverInfo().m_splitImpulsePenetrationThreshold;
    MarkStructureChanged();
}

const PhysicsSettings& PhysicsWorld::settings() const {
    return impl->settings;
}

void PhysicsWorld::OnFixedStep(double stepSeconds) {
    impl->Step(stepSeconds);
}

// An alpha of 0 gives the previous pose and 1 the current one: between x = 2 and x = 4, an alpha
// of 0.25 gives x = 2.5. A body without a record has no history and returns its transform's pose.
Pose PhysicsWorld::InterpolatedPose(const RigidBody& body, float alpha) const {
    if (!body.record)
        return {body.transform().position(), body.transform().rotation()};
    const BodyRecord& r = *body.record;
    return {Vector3::Lerp(r.previous.position, r.current.position, alpha),
            Quaternion::Slerp(r.previous.rotation, r.current.rotation, alpha)};
}

// Hashes the exact bits of each simulated body's pose and velocities with 64-bit FNV-1a. The order
// of the actors counts, and so does the smallest rounding difference; even 0 and -0 hash
// differently.
uint64_t PhysicsWorld::StateHash() {
    impl->EnsureBuilt();
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&](btScalar v) {
        uint32_t bits;
        static_assert(sizeof(bits) == sizeof(btScalar));
        std::memcpy(&bits, &v, sizeof(bits));
        // Bytes are taken from the value by shifting, lowest first, so the result does not depend
        // on the machine's byte order.
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    auto mixVector = [&](const btVector3& v) {
        mix(v.x());
        mix(v.y());
        mix(v.z());
    };
    for (auto& a : impl->actors) {
        btRigidBody* rb = a->body();
        if (!rb)
            continue;
        const btTransform& t = rb->getWorldTransform();
        mixVector(t.getOrigin());
        for (int row = 0; row < 3; ++row)
            mixVector(t.getBasis()[row]);
        mixVector(rb->getLinearVelocity());
        mixVector(rb->getAngularVelocity());
    }
    return hash;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("IgnoreLayerCollision: layers " + std::to_string(layerA) + ", " + std::to_string(layerB) +
                   " are outside 0..31");
        return;
    }
    // Writes one direction only, and is called twice to keep the matrix symmetric: for layers 3
    // and 8, row 3 gets bit 8 and row 8 gets bit 3.
    auto set = [&](int a, int b) {
        uint32_t bit = 1u << b;
        impl->ignoredLayers[static_cast<size_t>(a)] =
            ignore ? impl->ignoredLayers[static_cast<size_t>(a)] | bit
                   : impl->ignoredLayers[static_cast<size_t>(a)] & ~bit;
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Existing pairs were filtered with the old matrix.
    MarkStructureChanged();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31)
        return false;
    return !impl->LayersCollide(layerA, layerB);
}

PhysicsWorld::Stats PhysicsWorld::stats() {
    // Building first makes the counts match the present structure, so merely reading the
    // statistics can cause a rebuild.
    impl->EnsureBuilt();
    Stats s;
    for (auto& a : impl->actors)
        s.simulatedBodies += a->body() ? 1 : 0;
    s.constraints = impl->world.getNumConstraints();
    s.rebuilds = impl->rebuilds;
    s.velocityIterations = impl->solver.velocityIterations;
    s.positionIterations = impl->solver.positionIterations;
    return s;
}

void PhysicsWorld::Register(RigidBody& body) {
    if (body.record)
        return;
    // Marked before the record joins the list, so that velocities are saved from the structure as
    // it was.
    MarkStructureChanged();
    auto& r = Add(impl->bodies);
    r->body = &body;
    Pose pose{body.transform().position(), body.transform().rotation()};
    // Both poses start equal, so the first interpolation does not sweep in from somewhere else.
    r->previous = r->current = pose;
    body.record = r.get();
}

void PhysicsWorld::Unregister(RigidBody& body) {
    if (!body.record)
        return;
    MarkStructureChanged();
    Remove(*impl, impl->bodies, body.record);
    body.record = nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.record)
        return;
    MarkStructureChanged();
    auto& r = Add(impl->colliders);
    r->serial = impl->nextSerial++;
    r->collider = &collider;
    collider.record = r.get();
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.record)
        return;
    MarkStructureChanged();
    // The serial has to be noted before Remove frees the record that holds it.
    impl->forgottenSerials.push_back(collider.record->serial);
    Remove(*impl, impl->colliders, collider.record);
    collider.record = nullptr;
}

void PhysicsWorld::Register(Joint& joint) {
    if (joint.record)
        return;
    auto& r = Add(impl->joints);
    r->joint = &joint;
    joint.record = r.get();
    // Leaves the choice to JointChanged: a weldable joint marks the whole structure, another one
    // is only queued.
    JointChanged(joint);
}

void PhysicsWorld::Unregister(Joint& joint) {
    JointRecord* r = joint.record;
    if (!r)
        return;
    // A welded joint is part of how bodies were merged, so taking it out means deciding the
    // compounds again.
    if (r->welded)
        MarkStructureChanged();
    impl->RemoveConstraint(*r);
    Remove(*impl, impl->joints, r);
    joint.record = nullptr;
}

void PhysicsWorld::JointChanged(Joint& joint) {
    JointRecord* r = joint.record;
    if (!r)
        return;
    // Welds are decided over the whole structure; other joints are rebuilt on their own.
    if (r->welded || (impl->settings.weldFixedJoints && joint.IsWeldable())) {
        MarkStructureChanged();
        return;
    }
    // The record goes back to its unbuilt state. Clearing the impulses keeps those of the old
    // constraint from seeding the new one, whose frames may differ.
    impl->RemoveConstraint(*r);
    r->needsBuild = true;
    r->warnedUnbuildable = false;
    r->builtBefore = false;
    r->impulses = {};
    impl->jointsPending = true;
}

void PhysicsWorld::MarkStructureChanged() {
    // Velocities are saved only on the first mark. A second save would overwrite values that
    // SetBodyVelocity has stored since then.
    if (impl->structureDirty)
        return;
    impl->SaveVelocities();
    impl->structureDirty = true;
}

void PhysicsWorld::KinematicChanged(RigidBody& body) {
    BodyRecord* r = body.record;
    if (!r)
        return;
    // Converts fixed steps to internal ones: with 4 substeps the easing lasts 4 times
    // RELEASE_EASE_STEPS. Turning kinematic cancels any easing still running.
    r->easeSubsteps = body.isKinematic() ? 0 : RELEASE_EASE_STEPS * impl->settings.substeps;
    // A lone body (a load, say) switches in place; one that welding may join to others
    // changes the structure.
    if (!impl->structureDirty && r->actor && r->actor->body() && r->actor->members.size() == 1 &&
        r->weldJoints == 0) {
        impl->SwitchKinematic(*r);
        return;
    }
    MarkStructureChanged();
    // Cleared after the mark, because marking saves the live velocities and would otherwise bring
    // the old motion back.
    body.storedVelocity = {};
    body.storedAngularVelocity = {};
}

// While a rebuild is due, bodies are read and changed through their stored state, so that
// changing many bodies costs one rebuild, at the next step.
Vector3 PhysicsWorld::BodyVelocity(const RigidBody& body, bool angular) {
    BodyRecord* r = body.record;
    btRigidBody* rb = r && r->actor ? r->actor->body() : nullptr;
    if (!rb || impl->structureDirty)
        return angular ? body.storedAngularVelocity : body.storedVelocity;
    if (angular)
        return FromBt(rb->getAngularVelocity());
    // Bullet keeps the velocity of the centre of mass, but in a compound this body sits elsewhere,
    // so the turning adds to it. With no linear velocity, 2 rad/s about z and the body 3 units
    // along x, the result is (0, 6, 0).
    btVector3 at = (rb->getWorldTransform() * r->offset).getOrigin();
    return FromBt(rb->getVelocityInLocalPoint(at - rb->getCenterOfMassPosition()));
}

void PhysicsWorld::SetBodyVelocity(RigidBody& body, Vector3 value, bool angular) {
    BodyRecord* r = body.record;
    btRigidBody* rb = r && r->actor ? r->actor->body() : nullptr;
    if (!rb || body.isKinematic() || impl->structureDirty) {
        (angular ? body.storedAngularVelocity : body.storedVelocity) = value;
        return;
    }
    // Adds the difference instead of setting the value, because Bullet's linear velocity belongs
    // to the centre of mass. If the body moves at 1, should move at 4 and the centre moves at 2.5,
    // the centre gets 5.5. The whole compound changes with it.
    Vector3 now = BodyVelocity(body, angular);
    if (angular)
        rb->setAngularVelocity(rb->getAngularVelocity() + ToBt(value - now));
    else
        rb->setLinearVelocity(rb->getLinearVelocity() + ToBt(value - now));
    rb->activate(true);
}

void PhysicsWorld::ApplyToBody(RigidBody& body, Vector3 value, ForceMode mode, bool torque) {
    BodyRecord* r = body.record;
    if (!r || body.isKinematic())
        return;
    // Forces only add up in the record here, so they need no built world and several calls sum.
    if (mode == ForceMode::Force) {
        (torque ? r->pendingTorque : r->pendingForce) += value;
        return;
    }
    // An impulse changes the velocity at once, which needs the built world.
    impl->EnsureBuilt();
    // Looked up only after EnsureBuilt, since a rebuild may give the body another actor.
    btRigidBody* rb = r->actor ? r->actor->body() : nullptr;
    if (!rb)
        return;
    if (torque) {
        rb->applyTorqueImpulse(ToBt(value));
    } else {
        // The impulse acts at this body's own origin, so on a compound it can also set the whole
        // turning.
        btVector3 at = (rb->getWorldTransform() * r->offset).getOrigin();
        rb->applyImpulse(ToBt(value), at - rb->getCenterOfMassPosition());
    }
    rb->activate(true);
}

void PhysicsWorld::WakeBody(RigidBody& body) {
    // A rebuild wakes every body anyway.
    if (impl->structureDirty)
        return;
    if (body.record && body.record->actor && body.record->actor->body())
        body.record->actor->body()->activate(true);
}

// Reports awake while a rebuild is due, in keeping with the rebuild waking every body.
bool PhysicsWorld::IsBodySleeping(const RigidBody& body) {
    if (impl->structureDirty)
        return false;
    btRigidBody* rb = body.record && body.record->actor ? body.record->actor->body() : nullptr;
    return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

Vector3 PhysicsWorld::JointForce(const Joint& joint) const {
    return joint.record ? joint.record->force : Vector3{};
}

// Searches from the collider's own object upwards, so the nearest registered body wins. Bodies
// without a record are passed over, which lets the collider fall to one further up, or to none.
RigidBody* PhysicsWorld::AttachedBody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (RigidBody* b : t->gameObject().GetComponents<RigidBody>())
            if (b->record)
                return b;
    return nullptr;
}

} // namespace spanfall
