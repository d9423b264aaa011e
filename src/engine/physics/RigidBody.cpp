/*
 * Checks what callers ask of a body and passes it on to the physics world. While `record` is set
 * the body is in the world, and velocities are read from and written to the simulation; otherwise
 * the stored velocities stand in. Enabling registers the body and disabling unregisters it.
 * Refused input is logged and changes nothing.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

#include <cmath>

namespace spanfall {

namespace {
// Returns true when the input was refused, the reverse of `ok`, so that callers can return at
// once.
bool Refuse(const RigidBody& body, const char* what, bool ok) {
    if (!ok)
        Log::Error(std::string("RigidBody ") + body.name() + ": refused " + what);
    return !ok;
}
} // namespace

void RigidBody::SetMass(float kilograms) {
    // The finite test is needed as well, since infinity is greater than 0.
    if (Refuse(*this, "a mass that is not a positive finite number",
               std::isfinite(kilograms) && kilograms > 0))
        return;
    massKg = kilograms;
    if (record)
        PhysicsWorld::Current().MarkStructureChanged();
}

void RigidBody::SetIsKinematic(bool value) {
    if (kinematic == value)
        return;
    kinematic = value;
    // Cleared on a switch either way, so a body out of the world also starts from rest.
    storedVelocity = {};
    storedAngularVelocity = {};
    if (record)
        PhysicsWorld::Current().KinematicChanged(*this);
}

Vector3 RigidBody::velocity() const {
    return record ? PhysicsWorld::Current().BodyVelocity(*this, false) : storedVelocity;
}

Vector3 RigidBody::angularVelocity() const {
    return record ? PhysicsWorld::Current().BodyVelocity(*this, true) : storedAngularVelocity;
}

void RigidBody::SetVelocity(Vector3 v) {
    if (Refuse(*this, "a non-finite velocity", v.IsFinite()))
        return;
    if (record)
        PhysicsWorld::Current().SetBodyVelocity(*this, v, false);
    else
        storedVelocity = v;
}

void RigidBody::SetAngularVelocity(Vector3 w) {
    if (Refuse(*this, "a non-finite angular velocity", w.IsFinite()))
        return;
    if (record)
        PhysicsWorld::Current().SetBodyVelocity(*this, w, true);
    else
        storedAngularVelocity = w;
}

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    // Unlike a velocity, a force on a body outside the world is dropped and not kept for later.
    if (Refuse(*this, "a non-finite force", force.IsFinite()) || !record)
        return;
    PhysicsWorld::Current().ApplyToBody(*this, force, mode, false);
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    if (Refuse(*this, "a non-finite torque", torque.IsFinite()) || !record)
        return;
    PhysicsWorld::Current().ApplyToBody(*this, torque, mode, true);
}

void RigidBody::WakeUp() {
    if (record)
        PhysicsWorld::Current().WakeBody(*this);
}

bool RigidBody::IsSleeping() const {
    return record && PhysicsWorld::Current().IsBodySleeping(*this);
}

void RigidBody::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

void RigidBody::OnDisable() {
    // Find may give null, and then there is nothing to unregister from.
    if (PhysicsWorld* world = PhysicsWorld::Find())
        world->Unregister(*this);
}

} // namespace spanfall
