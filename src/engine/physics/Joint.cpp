/*
 * Stores a joint's settings and passes their changes on to the physics world. Setters check their
 * input first, so a refused value leaves the old one in place. The world is told only while
 * `record` is set, which lasts from Register in OnEnable to Unregister in OnDisable; settings made
 * outside that time are just stored.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"

#include <cmath>

namespace spanfall {

void Joint::SetAnchor(Vector3 value) {
    if (!value.IsFinite()) {
        Log::Error("Joint " + name() + ": refused a non-finite anchor");
        return;
    }
    localAnchor = value;
    Changed();
}

void Joint::SetAxis(Vector3 value) {
    if (!value.IsFinite() || value.Magnitude() < 1e-6f) {
        Log::Error("Joint " + name() + ": refused a zero or non-finite axis");
        return;
    }
    localAxis = value.Normalized();
    Changed();
}

void Joint::SetConnectedAnchor(Vector3 value) {
    if (!value.IsFinite()) {
        Log::Error("Joint " + name() + ": refused a non-finite connected anchor");
        return;
    }
    otherAnchor = value;
    Changed();
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    autoConnect = value;
    Changed();
}

RigidBody* Joint::connectedBody() const {
    return connected.Get();
}

void Joint::SetConnectedBody(RigidBody* body) {
    connected = body;
    // Kept beside the handle so that a body which was set and has since gone differs from none
    // ever set.
    hasConnectedBody = body != nullptr;
    Changed();
}

void Joint::SetBreakForce(float newtons) {
    if (std::isnan(newtons) || newtons <= 0) {
        Log::Error("Joint " + name() + ": refused break force " + std::to_string(newtons));
        return;
    }
    // Only a switch between finite and infinite can change welding: 500 to 800 is just stored,
    // while infinity to 500 calls Changed.
    bool weldingChanges = std::isinf(newtons) != std::isinf(breakForceNewtons);
    breakForceNewtons = newtons;
    if (weldingChanges)
        Changed();
}

Vector3 Joint::currentForce() const {
    return record ? PhysicsWorld::Current().JointForce(*this) : Vector3{};
}

void Joint::Changed() {
    if (record)
        PhysicsWorld::Current().JointChanged(*this);
}

void Joint::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

void Joint::OnDisable() {
    // Find rather than Current, as the runtime may already be gone during teardown.
    if (PhysicsWorld* world = PhysicsWorld::Find())
        world->Unregister(*this);
}

} // namespace spanfall
