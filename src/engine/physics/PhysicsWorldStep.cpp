// One fixed step: sync from the scene, internal steps, joint forces and breaks, write-back,
// then the buffered callbacks.

#include "engine/physics/Collision.h"
#include "engine/physics/WorldImpl.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

namespace {
// Contacts closer than this count as touching; Bullet keeps points a little apart too.
constexpr float TOUCH_DISTANCE = 0.01f;

// The rotation is read back as a quaternion, so seven numbers cover the whole pose. One NaN or
// infinity among them makes SyncFromScene refuse the pose before it reaches Bullet.
bool IsFinite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
           std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

btTransform TransformPose(const Transform& t) {
    return ToBt(t.position(), t.rotation());
}

// The lower serial always goes first, so a pair gets the same key whichever way round Bullet
// reports it: serials 7 and 3 give a = 3, b = 7.
PairKey MakePair(ColliderRecord& x, ColliderRecord& y) {
    PairKey k;
    bool order = x.serial < y.serial;
    ColliderRecord& f = order ? x : y;
    ColliderRecord& s = order ? y : x;
    k.a = f.serial;
    k.b = s.serial;
    k.first = f.collider;
    k.second = s.collider;
    return k;
}

// std::unique drops only equal neighbours, so the sort must come first. DeliverEvents also needs
// the sorted order for its set differences.
void SortUnique(std::vector<PairKey>& pairs) {
    std::stable_sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

// Every live component of the collider's object, and of its body's object when that differs.
template <class F> void DeliverToSide(Collider& collider, F&& f) {
    // Handles are gathered before the first call because a callback may add or destroy components.
    // Each one is resolved again just before its turn, and those gone by then are skipped.
    std::vector<Handle<Component>> targets;
    auto collect = [&](SceneObject& o) {
        for (auto& c : o.components())
            if (c->IsAlive())
                targets.emplace_back(c.get());
    };
    collect(collider.gameObject());
    RigidBody* body = collider.attachedRigidbody();
    // Without this check a collider on the same object as its body would hear each event twice.
    if (body && &body->gameObject() != &collider.gameObject())
        collect(body->gameObject());
    for (auto& h : targets)
        if (Component* c = h.Get())
            f(*c);
}

// The velocity before the step, when the contact was being made.
Vector3 VelocityAt(const Actor* actor, const btVector3& point) {
    // An actor without a rigid body counts as standing still.
    btRigidBody* rb = actor ? actor->body() : nullptr;
    if (!rb)
        return {};
    // Velocity of a point on a turning body: v + w x r. At rest with w = (0, 2, 0) and r = (1, 0,
    // 0), the point moves at (0, 0, -2).
    btVector3 r = point - rb->getCenterOfMassPosition();
    return FromBt(actor->stepStartVelocity + actor->stepStartAngularVelocity.cross(r));
}
} // namespace

// Bullet asks this before it creates a pair. The proxy leads to the collision object, whose user
// pointer is the Actor; an object without one is paired with nothing.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    auto* a = static_cast<Actor*>(static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
    auto* b = static_cast<Actor*>(static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
    return a && b && world.ShouldPair(*a, *b);
}

bool PhysicsWorldImpl::ShouldPair(const Actor& a, const Actor& b) const {
    if (&a == &b || a.colliders.empty() || b.colliders.empty() || !LayersCollide(a.layer, b.layer))
        return false;
    bool aTrigger = a.kind == ActorKind::Trigger, bTrigger = b.kind == ActorKind::Trigger;
    if (aTrigger || bTrigger) {
        // A trigger on a body does not see its own body.
        if (aTrigger && !a.members.empty() && b.OnBody() && !b.members.empty() &&
            a.members[0]->actor == b.members[0]->actor)
            return false;
        // A trigger needs a body on at least one side, so a trigger and a collider that are both
        // without bodies are never paired.
        return a.OnBody() || b.OnBody();
    }
    // Solid pairs need a dynamic side, since contacts between static and kinematic actors could
    // move neither.
    return a.kind == ActorKind::Dynamic || b.kind == ActorKind::Dynamic;
}

// `offset` is the body's place within its actor, as several bodies may share one. SyncFromScene
// uses its inverse to go from a body back to the actor.
Pose PhysicsWorldImpl::BodyPose(const BodyRecord& body) const {
    return ToPose(body.actor->object->getWorldTransform() * body.offset);
}

// Each actor is handled by kind: static ones and triggers take their collider's pose, kinematic
// ones get a start and target for Step to move between, and dynamic ones move only if their
// transform was changed since WriteBack. Pending forces are turned into impulses last, at the
// poses just set.
void PhysicsWorldImpl::SyncFromScene(double seconds) {
    for (auto& a : actors) {
        // A layer change re-adds the object so that its pairs are filtered again.
        int layer = a->members.empty() || a->kind == ActorKind::Trigger
                        ? a->colliders[0]->collider->gameObject().layer()
                        : a->members[0]->body->gameObject().layer();
        if (layer != a->layer) {
            a->layer = layer;
            if (btRigidBody* rb = a->body()) {
                world.removeRigidBody(rb);
                // The group and mask let everything through, which leaves the choice of pairs to
                // PairFilter and the layers.
                world.addRigidBody(rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
            } else {
                world.removeCollisionObject(a->object.get());
                world.addCollisionObject(a->object.get(), btBroadphaseProxy::AllFilter,
                                         btBroadphaseProxy::AllFilter);
            }
        }
        if (a->kind == ActorKind::Static || a->kind == ActorKind::Trigger) {
            const Collider& c = *a->colliders[0]->collider;
            uint64_t rev = ChainRevision(c.transform());
            if (rev != a->poseRevision) {
                // The revision is stored even when the pose is then refused, so a bad pose is
                // logged once per change and not on every step.
                a->poseRevision = rev;
                btTransform pose = ColliderPose(c);
                if (IsFinite(pose)) {
                    a->object->setWorldTransform(pose);
                    // The bounding box is refreshed at once so that the broadphase looks for pairs
                    // at the new place.
                    world.updateSingleAabb(a->object.get());
                } else {
                    Log::Error("Collider " + c.name() + ": refused a non-finite pose");
                }
            }
            continue;
        }
        btRigidBody* rb = a->body();
        if (a->kind == ActorKind::Kinematic) {
            // The move starts where the last step left the actor. A refused target becomes this
            // same pose, so the actor stands still for the step.
            a->kinematicFrom = rb->getWorldTransform();
            btTransform target = TransformPose(a->members[0]->body->transform());
            if (IsFinite(target)) {
                a->kinematicTo = target;
            } else {
                Log::Error("RigidBody " + a->members[0]->body->name() + ": refused a non-finite pose");
                a->kinematicTo = a->kinematicFrom;
            }
            continue;
        }
        for (BodyRecord* m : a->members) {
            Transform& t = m->body->transform();
            uint64_t rev = ChainRevision(t);
            // WriteBack records the revision after its own writes, so a different one here means
            // that something else moved the transform, and the body is teleported.
            if (rev == m->writtenRevision)
                continue;
            m->writtenRevision = rev;
            btTransform pose = TransformPose(t);
            if (!IsFinite(pose)) {
                Log::Error("RigidBody " + m->body->name() +
                           ": refused a non-finite pose; kept the simulated one");
                // The transform is put back to the simulated pose and its revision read again, or
                // the repair itself would look like a move at the next step.
                Pose back = BodyPose(*m);
                t.SetPositionAndRotation(back.position, back.rotation);
                m->writtenRevision = ChainRevision(t);
                continue;
            }
            // Solves actor * offset = pose for the actor: a body placed at x = 5 with an offset of
            // x = 2 puts the actor at x = 3. The actor's other bodies are carried along.
            btTransform actorPose = pose * m->offset.inverse();
            rb->setWorldTransform(actorPose);
            rb->setInterpolationWorldTransform(actorPose);
            rb->activate(true);
            // Both poses take the new value, so the jump does not show up as motion between the
            // previous and the current one.
            m->previous = m->current = ToPose(pose);
        }
        for (BodyRecord* m : a->members) {
            // Skipping zero input matters because the code below wakes the actor, which could then
            // never fall asleep.
            if (m->pendingForce == Vector3{} && m->pendingTorque == Vector3{})
                continue;
            // The force acts at the body's own origin, not at the actor's centre of mass, so a
            // body off centre also turns the actor it shares.
            btVector3 at = (rb->getWorldTransform() * m->offset).getOrigin();
            auto dt = static_cast<btScalar>(seconds);
            // The whole step's force goes in as one impulse before the internal steps: 100 N over
            // 0.02 s gives 2 N s.
            rb->applyImpulse(ToBt(m->pendingForce) * dt, at - rb->getCenterOfMassPosition());
            rb->applyTorqueImpulse(ToBt(m->pendingTorque) * dt);
            rb->activate(true);
            // Cleared once used, so a force lasts for one fixed step unless it is added again.
            m->pendingForce = m->pendingTorque = {};
        }
    }
}

void PhysicsWorldImpl::Step(double seconds) {
    // This has to come first, since everything below walks the actor and joint lists. A world
    // without actors ends the step before any callback.
    EnsureBuilt();
    if (actors.empty())
        return;
    SyncFromScene(seconds);
    for (auto& a : actors)
        if (btRigidBody* rb = a->body()) {
            // Taken after the sync, so impulses from pending forces are included, and before the
            // solver changes the velocities in answer to contacts. VelocityAt reads these for the
            // collision events.
            a->stepStartVelocity = rb->getLinearVelocity();
            a->stepStartAngularVelocity = rb->getAngularVelocity();
        }
    for (auto& j : joints)
        j->forceSum = {};
    solver.velocityIterations = solver.positionIterations = 0;
    // Works from the contacts the last step left behind, so the flags are in place before the
    // first internal step.
    AnchorHeavyLoads();

    const int n = settings.substeps;
    // The fixed step is cut into equal parts: 0.02 s with 4 substeps gives h = 0.005.
    const auto h = static_cast<btScalar>(seconds / n);
    for (int s = 0; s < n; ++s) {
        // With 4 substeps this runs 0.25, 0.5, 0.75, 1, so the last one lands exactly on the
        // kinematic target.
        btScalar f = static_cast<btScalar>(s + 1) / static_cast<btScalar>(n);
        for (auto& a : actors)
            if (a->kind == ActorKind::Kinematic) {
                btTransform t;
                t.setOrigin(a->kinematicFrom.getOrigin().lerp(a->kinematicTo.getOrigin(), f));
                t.setRotation(a->kinematicFrom.getRotation().slerp(a->kinematicTo.getRotation(), f));
                a->object->setWorldTransform(t);
            }
        // Gravity must be set before stepSimulation, which applies it. The ease is counted in
        // internal steps, so this runs once for each of them.
        EaseReleasedWeights();
        // Moves the contact loads of the last internal step to where this solve reads them, so it
        // must run exactly once before each stepSimulation.
        solver.BeginSubstep();
        // With 0 as the maximum of substeps Bullet takes one step of exactly h and keeps no
        // leftover time of its own.
        world.stepSimulation(h, 0, h);
        for (auto& j : joints)
            if (j->constraint)
                j->forceSum += FromBt(j->feedback.m_appliedForceBodyA);
    }

    // Breaks are only noted here and delivered after the write-back. Handles are kept because an
    // earlier callback may destroy a later joint.
    std::vector<std::pair<Handle<Joint>, float>> breaks;
    for (auto& j : joints) {
        if (!j->constraint)
            continue;
        if (j->freshSteps > 0) {
            --j->freshSteps;
            int normal = settings.solverIterations;
            // The extra iterations fade out in a straight line: from 50 down to a normal 10,
            // halfway gives 30. Multiplying before the integer division keeps the fraction from
            // being cut to 0. At the end -1 hands the joint back to the world's own count.
            int eased = normal + (j->freshIterations - normal) * j->freshSteps / FRESH_JOINT_STEPS;
            j->constraint->setOverrideNumSolverIterations(j->freshSteps > 0 ? eased : -1);
        }
        // The mean over the internal steps is compared with the limit, so a spike in one of them
        // counts for only its share.
        j->force = j->forceSum / static_cast<float>(n);
        float magnitude = j->force.Magnitude();
        // Written as a negation so that a NaN force also breaks the joint; a force equal to the
        // limit holds. The isEnabled check keeps a joint that is already off from breaking twice.
        if (!(magnitude <= j->joint->breakForce()) && j->constraint->isEnabled()) {
            j->constraint->setEnabled(false);
            breaks.emplace_back(j->joint, magnitude);
        }
    }
    // The transforms are written first so that the callbacks see the poses of this step.
    WriteBack();
    DeliverEvents(breaks);
}

void PhysicsWorldImpl::EaseReleasedWeights() {
    // `easeSubsteps` counts down from this total, one for each internal step.
    const int total = RELEASE_EASE_STEPS * settings.substeps;
    for (auto& a : actors) {
        if (a->kind != ActorKind::Dynamic)
            continue;
        int left = 0;
        for (BodyRecord* m : a->members)
            left = std::max(left, m->easeSubsteps);
        if (left == 0)
            continue;
        // Only a lone body (a load) resting on something is eased: one released in the air
        // falls at once, and a structure's welded beams are held by joints, which start with
        // extra iterations instead.
        if (a->members.size() != 1 || (left == total && !Touches(*a))) {
            for (BodyRecord* m : a->members)
                m->easeSubsteps = 0;
            a->body()->setGravity(world.getGravity());
            continue;
        }
        // Smoothly in and out, so that no step asks the solver for a jump.
        btScalar t = btClamped(static_cast<btScalar>(total - left + 1) / static_cast<btScalar>(total),
                               btScalar(0), btScalar(1));
        // The factor goes from near 0 to 1, with t = 0.5 giving 0.5. On the last substep left is
        // 1, so t is 1 and the body ends on exactly full gravity.
        a->body()->setGravity(world.getGravity() * (t * t * (3 - 2 * t)));
        a->members[0]->easeSubsteps = left - 1;
    }
}

// As a load creeps, Bullet drops contact points and puts new ones in their place; under a
// load hundreds of times heavier than its beam each change throws the load onto the points
// left and jolts the structure (a third over its settled hinge forces). Bullet's friction
// anchors keep a point where it touched while friction holds it. Lighter loads keep
// Bullet's moving points: with them a load rolls and slides off a tilting deck as before.
void PhysicsWorldImpl::AnchorHeavyLoads() {
    // Gives the rigid body of a dynamic actor with a single member, and null for anything else, a
    // null actor included.
    auto lone = [](const Actor* a) {
        return a && a->kind == ActorKind::Dynamic && a->members.size() == 1 ? a->body() : nullptr;
    };
    // The flag is cleared on every lone body first, so that a load which has left its light
    // support gets the moving points back.
    for (auto& a : actors)
        if (btRigidBody* rb = lone(a.get()))
            rb->setCollisionFlags(rb->getCollisionFlags() & ~btCollisionObject::CF_HAS_FRICTION_ANCHOR);
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0)
            continue;
        auto* a0 = static_cast<Actor*>(m->getBody0()->getUserPointer());
        auto* a1 = static_cast<Actor*>(m->getBody1()->getUserPointer());
        // Bullet may list the two bodies in either order, so each is tried as the load.
        for (auto [load, under] : {std::pair{a0, a1}, std::pair{a1, a0}}) {
            btRigidBody* rb = lone(load);
            btRigidBody* other = under ? under->body() : nullptr;
            // Inverse masses turn the comparison round: a 1000 kg load on a 5 kg beam compares 0.2
            // with the ratio times 0.001. A static support has inverse mass 0 and does not
            // qualify; the last test keeps out a load of inverse mass 0, for which 0 >= 0 would
            // pass.
            if (rb && other && other->getInvMass() >= HEAVY_LOAD_RATIO * rb->getInvMass() &&
                rb->getInvMass() > 0)
                rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_HAS_FRICTION_ANCHOR);
        }
    }
}

// Compares bounding boxes instead of contact points, so it needs no earlier collision pass. It is
// generous: boxes may meet where the shapes themselves do not.
bool PhysicsWorldImpl::Touches(const Actor& actor) const {
    const btVector3 touch(TOUCH_DISTANCE, TOUCH_DISTANCE, TOUCH_DISTANCE);
    btVector3 lo, hi;
    actor.object->getCollisionShape()->getAabb(actor.object->getWorldTransform(), lo, hi);
    for (auto& other : actors) {
        if (other.get() == &actor || other->kind == ActorKind::Trigger || !ShouldPair(actor, *other))
            continue;
        btVector3 otherLo, otherHi;
        other->object->getCollisionShape()->getAabb(other->object->getWorldTransform(), otherLo, otherHi);
        // Only one box is grown, so the largest gap that still counts is TOUCH_DISTANCE: a deck
        // top at 1.000 and a load's underside at 1.008 touch.
        if (TestAabbAgainstAabb2(lo - touch, hi + touch, otherLo, otherHi))
            return true;
    }
    return false;
}

void PhysicsWorldImpl::WriteBack() {
    for (BodyRecord* b : writeOrder) {
        // A body that has no actor has no simulated pose to write.
        if (!b->actor)
            continue;
        Pose pose = BodyPose(*b);
        // The poses shift for kinematic bodies too, but only dynamic ones are written to the
        // scene; a kinematic transform is the source of its pose.
        b->previous = b->current;
        b->current = pose;
        if (b->actor->kind == ActorKind::Dynamic)
            b->body->transform().SetPositionAndRotation(pose.position, pose.rotation);
    }
    // Revisions are read in a second pass, after all poses are written. Read earlier, one could be
    // outdated by a later write and be taken for a teleport at the next step.
    for (BodyRecord* b : writeOrder)
        b->writtenRevision = ChainRevision(b->body->transform());
    // Triggers on bodies follow them into the next step.
    for (auto& a : actors)
        if (a->kind == ActorKind::Trigger && !a->members.empty()) {
            // Must follow the writes above, because the pose is read from the collider's
            // transform. Storing the revision saves SyncFromScene from setting it again.
            a->object->setWorldTransform(ColliderPose(*a->colliders[0]->collider));
            a->poseRevision = ChainRevision(a->colliders[0]->collider->transform());
            world.updateSingleAabb(a->object.get());
        }
}

void PhysicsWorldImpl::DeliverEvents(std::vector<std::pair<Handle<Joint>, float>>& breaks) {
    // Gather the step's overlaps and contacts before any callback can change the world.
    std::vector<PairKey> triggersNow;
    std::vector<ContactEvent> touching;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        auto* a0 = static_cast<Actor*>(m->getBody0()->getUserPointer());
        auto* a1 = static_cast<Actor*>(m->getBody1()->getUserPointer());
        if (!a0 || !a1)
            continue;
        bool trigger = a0->kind == ActorKind::Trigger || a1->kind == ActorKind::Trigger;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // A trigger needs real overlap, while solid contacts may be slightly apart: at a
            // distance of 0.005 a collision counts and a trigger does not.
            if (pt.getDistance() > (trigger ? 0.0f : TOUCH_DISTANCE))
                continue;
            // An actor can hold several colliders; the point's index tells which of them was hit.
            ColliderRecord* c0 = a0->ColliderAt(pt.m_index0);
            ColliderRecord* c1 = a1->ColliderAt(pt.m_index1);
            if (!c0 || !c1)
                continue;
            PairKey key = MakePair(*c0, *c1);
            if (trigger) {
                triggersNow.push_back(key);
                continue;
            }
            // Bullet's normal points towards body 0. If the key puts collider 1 first, the normal
            // is flipped and the velocities are swapped, so that the event is always told from the
            // first collider's side.
            bool zeroFirst = key.a == c0->serial;
            btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            Vector3 normalOn0 = FromBt(pt.m_normalWorldOnB);
            Vector3 v0 = VelocityAt(a0, point), v1 = VelocityAt(a1, point);
            touching.push_back({key, FromBt(point), zeroFirst ? normalOn0 : -normalOn0, zeroFirst ? v0 : v1,
                                zeroFirst ? v1 : v0});
        }
    }
    SortUnique(triggersNow);
    // A pair can have many points but gets one event. The stable sort keeps points in the order
    // found, so the first point of each pair is the one that stays.
    std::stable_sort(touching.begin(), touching.end(),
                     [](const ContactEvent& x, const ContactEvent& y) { return x.pair < y.pair; });
    touching.erase(std::unique(touching.begin(), touching.end(),
                               [](const ContactEvent& x, const ContactEvent& y) { return x.pair == y.pair; }),
                   touching.end());

    // Both lists are sorted, as set_difference requires. With {A, B} now and {B, C} before, A is
    // entered and C is exited.
    std::vector<PairKey> entered, exited;
    std::set_difference(triggersNow.begin(), triggersNow.end(), triggerPairs.begin(), triggerPairs.end(),
                        std::back_inserter(entered));
    std::set_difference(triggerPairs.begin(), triggerPairs.end(), triggersNow.begin(), triggersNow.end(),
                        std::back_inserter(exited));
    triggerPairs = triggersNow;
    std::vector<ContactEvent> newContacts;
    std::vector<PairKey> contactsNow;
    for (auto& t : touching) {
        contactsNow.push_back(t.pair);
        // Only pairs that did not touch at the last step are reported. `contactPairs` is filled
        // from the sorted list, so the binary search holds at the next step too.
        if (!std::binary_search(contactPairs.begin(), contactPairs.end(), t.pair))
            newContacts.push_back(t);
    }
    contactPairs = contactsNow;

    // Callbacks may change the world freely from here on.
    for (auto& [handle, force] : breaks) {
        Joint* joint = handle.Get();
        if (!joint)
            continue;
        // The constraint leaves the world before its joint component is destroyed.
        if (joint->record)
            RemoveConstraint(*joint->record);
        SceneObject& owner = joint->gameObject();
        owner.DestroyComponent(joint);
        std::vector<Handle<Component>> targets;
        for (auto& c : owner.components())
            if (c->IsAlive())
                targets.emplace_back(c.get());
        for (auto& h : targets)
            if (Component* c = h.Get())
                c->OnJointBreak(force);
    }
    // Tells both sides of a pair. A pair with a collider already gone is dropped, for exits as
    // well as enters, and the other collider is looked up again before each call because the
    // previous one may have destroyed it.
    auto deliverPair = [](const PairKey& k, bool enter) {
        Collider* a = k.first.Get();
        Collider* b = k.second.Get();
        if (!a || !b)
            return;
        DeliverToSide(*a, [&](Component& c) {
            if (Collider* other = k.second.Get())
                enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
        });
        DeliverToSide(*b, [&](Component& c) {
            if (Collider* other = k.first.Get())
                enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
        });
    };
    for (auto& k : entered)
        deliverPair(k, true);
    for (auto& k : exited)
        deliverPair(k, false);
    for (auto& e : newContacts) {
        Collider* a = e.pair.first.Get();
        Collider* b = e.pair.second.Get();
        if (!a || !b)
            continue;
        // The velocity is the receiver's own minus the other's: a first collider moving at 3 into
        // one at rest sees 3, and the second sees -3.
        Collision seenByFirst{b, b->attachedRigidbody(), e.point, e.normalOnFirst,
                              e.velocityFirst - e.velocitySecond};
        DeliverToSide(*a, [&](Component& c) { c.OnCollisionEnter(seenByFirst); });
        // The first side's callbacks may have destroyed either collider, in which case the second
        // side is not told.
        if (!e.pair.second.Get() || !e.pair.first.Get())
            continue;
        Collision seenBySecond{a, a->attachedRigidbody(), e.point, -e.normalOnFirst,
                               e.velocitySecond - e.velocityFirst};
        DeliverToSide(*b, [&](Component& c) { c.OnCollisionEnter(seenBySecond); });
    }
}

} // namespace spanfall
